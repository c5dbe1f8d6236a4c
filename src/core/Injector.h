#pragma once

#include <typeindex>
#include <unordered_map>

#include "core/Context.h"
#include "core/InjectField.h"
#include "platform/Object.h"

namespace bellhop::core {

// Fills the injected fields of objects (declared with BELLHOP_INJECT) from one
// context, by each field's declared type. The field list of each concrete
// type is worked out once and cached.
class Injector : public platform::Object {
public:
    explicit Injector(Context& context);

    // Sets every injected field of value, in declaration order (base classes
    // first), overwriting what was there. A field whose type is not installed
    // throws MissingEntryError; the fields before it keep their new values.
    // Does nothing for nullptr.
    void Inject(platform::Object* value);

    template <typename T>
    T* Get() const {
        return _context->Get<T>();
    }

    // The cached field list of value's concrete type, worked out on first use.
    const InjectFieldList& TryToMapFields(const platform::Object& value);

private:
    Context* _context;
    std::unordered_map<std::type_index, InjectFieldList> _fieldsMap;
};

}  // namespace bellhop::core
