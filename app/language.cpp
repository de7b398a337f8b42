/*
 * Keeps the interface language as the decimal "LCID" text of the application key, reading it,
 * writing it and picking it at start-up.
 */
#include "app/language.h"

namespace qx {
namespace {
const wchar_t kLanguageValue[] = L"LCID";
}  // namespace

// The texts keep the language: the one lookup every window and command goes through.
int CurrentLanguage() { return TextLanguage(); }
void SetCurrentLanguage(int languageId) { SetTextLanguage(languageId); }

int ReadLanguageId(AppRegistry& registry) {
    const long rc = registry.OpenKey();
    if (rc == kRegOk) {
        std::wstring text;
        const long query = registry.QueryText(kLanguageValue, 255, text);
        registry.CloseKey();
        // The key is closed before the result is returned, even when the query failed, which gives
        // 0.
        return query == kRegOk ? DecimalTextToInt(text) : 0;
    }
    // A freshly created key gives 0, so ChooseStartupLanguage picks a language from the system and
    // stores it.
    if (rc == kRegFileNotFound) return registry.CreateKey() == kRegOk ? 0 : kLangChinese;
    return kLangChinese;
}

void WriteLanguageId(AppRegistry& registry, int languageId) {
    WriteDecimalValue(registry, kLanguageValue, languageId);
}

int ChooseStartupLanguage(AppRegistry& registry, int systemUiLanguage) {
    int language = ReadLanguageId(registry);
    if (language == 0) {
        // Any non-Chinese system language, 1041 for example, gives English.
        language = systemUiLanguage == kLangChinese ? kLangChinese : kLangEnglish;
        WriteLanguageId(registry, language);
    }
    SetCurrentLanguage(language);
    return language;
}

}  // namespace qx
