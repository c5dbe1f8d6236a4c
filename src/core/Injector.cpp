/*
 * Fills an object's declared dependency fields from one context. Inject obtains the field list for
 * the object's dynamic type, built on first use and cached, then looks up and assigns each field
 * in turn.
 */
#include "core/Injector.h"

#include "core/IInjectable.h"
#include "core/MissingEntryError.h"
#include "core/TypeName.h"

namespace bellhop::core {

namespace {
constexpr size_t kInitialFieldListCapacity = 100;
}

Injector::Injector(Context& context) : _context(&context) {
    _fieldsMap.reserve(kInitialFieldListCapacity);
}

const InjectFieldList& Injector::TryToMapFields(const platform::Object& value) {
    std::type_index concrete = typeid(value);
    auto cached = _fieldsMap.find(concrete);
    if (cached != _fieldsMap.end()) {
        return cached->second;
    }
    InjectFieldList fields;
    // A type that is not injectable caches an empty list, so injecting it does nothing.
    if (auto* injectable = dynamic_cast<const IInjectable*>(&value)) {
        injectable->CollectInjectFields(concrete, fields);
    }
    return _fieldsMap.emplace(concrete, std::move(fields)).first->second;
}

void Injector::Inject(platform::Object* value) {
    if (!value) {
        return;
    }
    for (const InjectField& field : TryToMapFields(*value)) {
        platform::Object* dependency = nullptr;
        try {
            dependency = _context->Get(field.type);
        } catch (const MissingEntryError& error) {
            // Rethrown with the dependent's type added, since the context knows only which type
            // was absent. Fields assigned earlier in the loop keep their values.
            throw MissingEntryError(field.type, std::string(error.what()) + " (a dependency of " +
                                                    TypeName::Of(typeid(*value)) + ")");
        }
        field.assign(value, dependency);
    }
}

}  // namespace bellhop::core
