/*
 * Turns a place's cash amount into a number of packs and a position for each. A model change leads
 * to UpdatePile, which compares the wanted count with the owner's pack list and raises one event
 * per pack to add or remove. The owner edits that list while handling the events, so the list is
 * the record the next update starts from.
 */
#include "level/cash/CashPileView.h"

#include <algorithm>

#include "core/ActionExtentions.h"
#include "platform/content/TypeBuilder.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Transform.h"

namespace bellhop::level {

void CashPileView::Describe(platform::TypeBuilder<CashPileView>& t) {
    t.Field("_marker", &CashPileView::_marker);
    t.Field("_packsPerPile", &CashPileView::_packsPerPile);
}

void CashPileView::Awake() {
    if (_marker) {
        _marker->SetActive(false);
    }
}

// A null model leaves the shown amount and the packs as they are.
void CashPileView::OnModelChanged(EntityModel* model) {
    if (model) {
        UpdatePile(model->Cash);
    }
}

void CashPileView::UpdatePile(int64_t newCash) {
    if (newCash == _cash) {
        return;
    }
    _cash = newCash;
    // One pack per two units, rounded down, in single precision as the
    // piles have always counted; capped before the conversion, which a pile
    // near the top of 64 bits would overflow.
    const float most = static_cast<float>(std::max(_packsPerPile, 0));
    // With the default cap of 15, 7 gives 3.5 and so 3 packs, 100 gives 15, and 1 or a negative
    // amount gives none.
    const int32_t packs = static_cast<int32_t>(
        std::clamp(static_cast<float>(newCash) * 0.5f, 0.0f, most));
    if (static_cast<int32_t>(_packPositions.size()) < packs) {
        GeneratePackPosition(packs);
    }
    // Read once, before the loops, because the listeners change the list's size. Going from 2 to 5
    // packs asks for slots 2, 3 and 4; going from 5 to 3 sends out indexes 4 and 3.
    const int32_t shown = static_cast<int32_t>(_cashes.size());
    const int32_t diff = packs - shown;
    for (int32_t i = 0; i < diff; ++i) {
        core::ActionExtentions::SafeInvoke(_cashFlyToPile, this, GetPackPosition(shown + i));
    }
    for (int32_t i = 1; i <= -diff; ++i) {
        core::ActionExtentions::SafeInvoke(_cashFlyToPlayer, this, shown - i);
    }
}

glm::vec3 CashPileView::FirstPlacePos() const {
    // Centres the three columns and two rows on the pile, along the world axes: x at -0.41, 0 and
    // 0.41, z at -0.33 and 0.33.
    return transform()->position() + glm::vec3(-_packSizeX, _packSizeY / 2.0f, -_packSizeZ / 2.0f);
}

void CashPileView::GeneratePackPosition(int32_t packs) {
    _packPositions.clear();
    const glm::vec3 first = FirstPlacePos();
    constexpr int32_t perLayer = _packsCountX * _packsCountZ;
    for (int32_t i = 0; i < packs; ++i) {
        const int32_t layer = i / perLayer;
        const int32_t j = i % perLayer;
        const int32_t row = j / _packsCountX;
        // Slot 3 is row 1, column 2, right behind slot 2; slot 7 is layer 1, row 0, column 1.
        const int32_t column = row == 0 ? j % _packsCountX : _packsCountX - 1 - j % _packsCountX;
        _packPositions.push_back(first + glm::vec3(_packSizeX * static_cast<float>(column),
                                                   _packSizeY * static_cast<float>(layer),
                                                   _packSizeZ * static_cast<float>(row)));
    }
}

glm::vec3 PilePosition(const CashPileView* pile, const platform::Component& place) {
    return (pile ? pile->transform() : place.transform())->position();
}

}  // namespace bellhop::level
