#pragma once
// Makes the ad widgets known to the layout component factory by class name, so
// layouts can place them: AdShowIcon, AdShowSideBar, AdShowTurn, AdShowDesktop,
// AdShowView, AdaptScreen, AdShowNotBtnView, ZoAutomaticPollingAd, ZoADMask.
// Call once before the first layout loads.
void RegisterAdWidgetComponents();
