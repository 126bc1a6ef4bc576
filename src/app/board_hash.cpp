/*
 * Folds the cards of every slot into one 64-bit value. It is used to tell whether an input changed
 * the cards.
 */
#include "app/board_hash.h"

#include "app/sip_hash.h"

namespace brask::app {

std::uint64_t board_hash(const std::vector<engine::Slot>& slots) {
    SipHash13 hash(0, 0);
    for (const engine::Slot& slot : slots) {
        // Writing the count first keeps different splits apart. Slots holding [A] [B C] and [A B]
        // [C] feed different bytes.
        hash.write_u64_le(slot.cards.size());
        for (const engine::Card& card : slot.cards) {
            hash.write_byte(card.rank);
            hash.write_byte(card.suit);
            hash.write_byte(card.face_up ? 1 : 0);
        }
    }
    return hash.finish();
}

} // namespace brask::app
