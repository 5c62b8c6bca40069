/*
 * Reduces the channel record to the flag deciding this widget's visibility.
 */
#include "game/host/AdShowIcon.h"

bool AdShowIcon::ShownOn(const ChannelObj& record) {
    return record.showAdIcon;
}
