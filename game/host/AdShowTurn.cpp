/*
 * Negates the oppo-group test, so channels outside it show the widget.
 */
#include "game/host/AdShowTurn.h"

#include "game/host/Channel.h"

bool AdShowTurn::ShownOn(const ChannelObj& record) {
    return !IsOppoGroup(record.initChannel);
}
