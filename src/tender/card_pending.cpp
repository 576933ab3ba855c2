#include "tender/card_pending.h"

#include "platform/unbuilt.h"

void card_type(const std::string&) {
    unbuilt("card_type");
}
