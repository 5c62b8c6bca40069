#pragma once
// The shop classes layouts and scenes can name.

/// Registers every component class of the shops with the layout loader.
void RegisterShopComponents();
