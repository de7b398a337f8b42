// The interface text table against an independent copy of it (data/ui_texts.tsv: index, English,
// Chinese, UTF-8), in both languages and through the process-wide language.
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "resources/text_language.h"
#include "resources/ui_texts.h"
#include "resources/utf_text.h"

namespace qx {
namespace {

struct ExpectedText {
    std::wstring english;
    std::wstring chinese;
};

// Decodes through UTF-16, so the wide string matches what the table returns on both 16- and 32-bit
// wchar_t; a decoding error marks the test failed but conversion still continues.
std::wstring FromUtf8(const std::string& bytes)
{
    std::u16string text;
    EXPECT_EQ(Utf8ToUtf16(bytes, text), 0u) << "invalid UTF-8 in the test data: " << bytes;
    return Utf16ToWide(text);
}

// Each non-empty line is split on tabs into index, English and Chinese; a missing field reads as
// empty, and std::stoi throws on a non-numeric index. A repeated index keeps its first row and
// records a failure, so a line "7\tA\tB" after an earlier row 7 is reported, not silently
// replaced.
std::map<int, ExpectedText> LoadExpectedTexts()
{
    std::map<int, ExpectedText> table;
    // Binary mode hands the UTF-8 bytes to FromUtf8 exactly as stored.
    std::ifstream file(std::string(QX_TESTDATA) + "/ui_texts.tsv", std::ios::binary);
    EXPECT_TRUE(file.is_open()) << "cannot open " << QX_TESTDATA << "/ui_texts.tsv";
    std::string line;
    while (std::getline(file, line)) {
        if (line.empty()) continue;
        std::istringstream fields(line);
        std::string index, english, chinese;
        std::getline(fields, index, '\t');
        std::getline(fields, english, '\t');
        std::getline(fields, chinese, '\t');
        const bool added = table.emplace(std::stoi(index), ExpectedText{FromUtf8(english), FromUtf8(chinese)}).second;
        EXPECT_TRUE(added) << "index " << index << " twice in the test data";
    }
    return table;
}

class UITextsTest : public ::testing::Test {
protected:
    // Read once for the whole suite and shared by every test; TearDownTestSuite frees it and
    // resets the pointer.
    static void SetUpTestSuite() { expected_ = new std::map<int, ExpectedText>(LoadExpectedTexts()); }
    static void TearDownTestSuite() { delete expected_; expected_ = nullptr; }
    void SetUp() override
    {
        // The language is process-wide, so it is saved here and restored in TearDown; otherwise a
        // test that calls SetTextLanguage would change what later tests read.
        saved_language_ = TextLanguage();
        // An empty table would let every loop below pass without checking anything.
        ASSERT_FALSE(expected_->empty());
    }
    void TearDown() override { SetTextLanguage(saved_language_); }

    static const std::map<int, ExpectedText>& Expected() { return *expected_; }

private:
    static std::map<int, ExpectedText>* expected_;
    int saved_language_ = 0;
};

std::map<int, ExpectedText>* UITextsTest::expected_ = nullptr;

// Every language id except 2052 reads the English column, including unset and odd values.
constexpr int kEnglishLanguageIds[] = {kLangEnglish, 0, 1028, 3076, 2051, 2053, -1, 0x7fffffff};

TEST_F(UITextsTest, EveryEntryInChinese)
{
    for (const auto& [index, text] : Expected())
        EXPECT_EQ(GetUIText(index, kLangChinese), text.chinese) << "index " << index;
}

TEST_F(UITextsTest, EveryEntryInEnglishForEveryOtherLanguage)
{
    for (int language : kEnglishLanguageIds)
        for (const auto& [index, text] : Expected())
            EXPECT_EQ(GetUIText(index, language), text.english) << "index " << index << ", language " << language;
}

TEST_F(UITextsTest, ProcessLanguageSelectsTheColumn)
{
    SetTextLanguage(kLangChinese);
    for (const auto& [index, text] : Expected()) EXPECT_EQ(GetUIText(index), text.chinese) << "index " << index;
    for (int language : kEnglishLanguageIds) {
        SetTextLanguage(language);
        for (const auto& [index, text] : Expected())
            EXPECT_EQ(GetUIText(index), text.english) << "index " << index << ", language " << language;
    }
}

// Besides fixed probes, every index from -1 to 1000 that the data file does not list must return
// an empty string in both languages.
TEST_F(UITextsTest, IndexesOutsideTheTableAreEmpty)
{
    for (int language : {kLangChinese, kLangEnglish}) {
        EXPECT_EQ(GetUIText(0, language), L"");
        EXPECT_EQ(GetUIText(229, language), L"");
        EXPECT_EQ(GetUIText(-7, language), L"");
        EXPECT_EQ(GetUIText(0x7fffffff, language), L"");
        for (int index = -1; index <= 1000; ++index)
            if (Expected().count(index) == 0)
                EXPECT_EQ(GetUIText(index, language), L"") << "index " << index << ", language " << language;
    }
}

// Fixed entries pin the exact code points, so a decoding that splits characters fails here even if
// the data file had been decoded the same wrong way.
TEST_F(UITextsTest, NonAsciiTextsAreSingleWideCharactersPerCodePoint)
{
    // The dash of "Volume—" and the Chinese texts lie in the BMP: one wchar_t each on both
    // 16- and 32-bit wchar_t.
    EXPECT_EQ(GetUIText(80, kLangEnglish), std::wstring(L"Volume") + wchar_t(0x2014));
    EXPECT_EQ(GetUIText(7, kLangChinese), std::wstring({wchar_t(0x9000), wchar_t(0x51FA)}));
}

}  // namespace
}  // namespace qx
