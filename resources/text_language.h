#pragma once
// The language the interface texts are looked up in. The application sets it at start-up and on
// every switch; the lookup only reads it, so the texts need nothing from the application layer.
namespace qx {

constexpr int kLangChinese = 2052;
constexpr int kLangEnglish = 1033;

// 2052 selects Chinese, every other value English; English until set.
int TextLanguage();
void SetTextLanguage(int languageId);

}  // namespace qx
