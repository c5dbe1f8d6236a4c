/*
 * Describes the view through its pool base and adds no fields.
 */
#include "level/cash/CashModuleView.h"

#include "platform/content/TypeBuilder.h"

namespace bellhop::level {

void CashModuleView::Describe(platform::TypeBuilder<CashModuleView>& t) {
    t.Base<ui::ComponentPoolFactory>();
}

}  // namespace bellhop::level
