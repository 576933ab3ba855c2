// The card-window, gift-card and card-reader commands 31000-31117 (31006 is start-up's).
//
// The card code, the reader's callbacks and the gateway's reply handler never call the gateway
// window directly: they queue one of these commands and the dispatcher runs it on the next pass
// of the main loop, outside the callback.
//   31000  open the card gateway window shown
//   31001  a card payment with the amount just typed (MercuryApprove 1111)
//   31002  leave the payment after a bad swipe (check-out again)
//   31003  the gift-card request of window 19 (issue 1117, balance 1120, reload 1123)
//   31004  the gateway's reply to a window-19 request: shown, and after a declined issue the
//          offer to issue ("Declined - Account Not Issued") or to reload instead
//   31005  the offered request, its sale type in the command's item (1117 issue, 1123 reload)
//   31007  a debit payment (MercuryApprove 2000) when debit PIN is allowed
//   31101  ask the reader for the card data
//   31102  " Mag Reader Device Disconnected", 31103 " Mag Reader Device Connected"
//   31117  a card keyed on the PIN pad (MercuryApprove 102)
#pragma once

#include <cstdint>

void card_command(int16_t number, int16_t item);
