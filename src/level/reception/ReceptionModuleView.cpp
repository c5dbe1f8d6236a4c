/*
 * Ties three field names to the members of the same name, so content can supply the desk, the
 * guest pools and the receptionist pool.
 */
#include "level/reception/ReceptionModuleView.h"

#include "level/reception/ReceptionView.h"
#include "platform/content/TypeBuilder.h"
#include "uikit/ComponentPoolFactory.h"

namespace bellhop::level {

void ReceptionModuleView::Describe(platform::TypeBuilder<ReceptionModuleView>& t) {
    t.Field("ReceptionView", &ReceptionModuleView::ReceptionView);
    t.Field("Customers", &ReceptionModuleView::Customers);
    t.Field("Receptionist", &ReceptionModuleView::Receptionist);
}

}  // namespace bellhop::level
