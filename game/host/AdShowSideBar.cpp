/*
 * Picks the side-card flag as this widget's visibility rule.
 */
#include "game/host/AdShowSideBar.h"

bool AdShowSideBar::ShownOn(const ChannelObj& record) {
    return record.showSideCard;
}
