#pragma once
// Makes LanguageTextComponent and LanguageImageComponent known to the layout
// component factory, so layouts localise their texts and pictures:
//
//   {"class": "Text", "fontSize": 48, "color": "white"},
//   {"class": "LanguageTextComponent", "ChineseText": "加载", "EnglishText": "Loading..."}
//
// The text then shows the variant of the run's language whenever it is enabled
// (with the Chinese source-word replacements and the "\n" / "*" line breaks).
// Call once before the first layout loads.
void RegisterLanguageComponents();
