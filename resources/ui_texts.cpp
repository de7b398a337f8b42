#include "resources/ui_texts.h"

#include <algorithm>
#include <iterator>

#include "resources/text_language.h"

namespace qx {
namespace {

struct UIText {
    int index;
    const wchar_t* english;
    const wchar_t* chinese;
};

// Non-ASCII characters are written as \u escapes so the wide literals come out the same whatever
// the source charset, as UTF-16 on Windows and UTF-32 elsewhere (all lie in the BMP). Sorted by
// index for the binary search. Several effect names appear twice: each keyboard family's lighting
// page numbers its own effect buttons.
constexpr UIText kUITexts[] = {
    {7, L"Exit", L"\u9000\u51fa"},  // 退出
    {30, L"Reset", L"\u91cd\u7f6e"},  // 重置
    {31, L"Profile A", L"\u6a21\u5f0f A"},  // 模式 A
    {32, L"Profile B", L"\u6a21\u5f0f B"},  // 模式 B
    {33, L"Profile C", L"\u6a21\u5f0f C"},  // 模式 C
    {34, L"Profile D", L"\u6a21\u5f0f D"},  // 模式 D
    {35, L"Profile E", L"\u6a21\u5f0f E"},  // 模式 E
    {50, L"System Commands", L"\u7cfb\u7edf\u547d\u4ee4"},  // 系统命令
    {51, L"Multimedia", L"\u591a\u5a92\u4f53"},  // 多媒体
    {52, L"Macro", L"\u5b8f\u547d\u4ee4"},  // 宏命令
    {53, L"Mouse Function", L"\u9f20\u6807\u529f\u80fd"},  // 鼠标功能
    {54, L"Key Commands", L"\u952e\u76d8\u547d\u4ee4"},  // 键盘命令
    {55, L"Light Up RGB", L"\u70b9\u4eae\u706f\u5149RGB"},  // 点亮灯光RGB
    {56, L"Default", L"\u9ed8\u8ba4"},  // 默认
    {60, L"Close Window", L"\u5173\u95ed\u7a97\u53e3"},  // 关闭窗口
    {61, L"Toggle Window", L"\u5207\u6362\u7a97\u53e3"},  // 切换窗口
    {62, L"Show Desktop", L"\u663e\u793a\u684c\u9762"},  // 显示桌面
    {63, L"Undo", L"\u64a4\u9500"},  // 撤销
    {64, L"Select All", L"\u5168\u9009"},  // 全选
    {65, L"Find", L"\u67e5\u627e"},  // 查找
    {66, L"New", L"\u65b0\u5efa"},  // 新建
    {67, L"Print", L"\u6253\u5370"},  // 打印
    {68, L"Save", L"\u4fdd\u5b58"},  // 保存
    {69, L"Run", L"\u8fd0\u884c"},  // 运行
    {70, L"Lock PC", L"\u9501\u5b9a\u7535\u8111"},  // 锁定电脑
    {75, L"Play/Pause", L"\u64ad\u653e/\u6682\u505c"},  // 播放/暂停
    {76, L"Stop", L"\u505c\u6b62"},  // 停止
    {77, L"Previous", L"\u4e0a\u4e00\u66f2\u76ee"},  // 上一曲目
    {78, L"Next", L"\u4e0b\u4e00\u66f2\u76ee"},  // 下一曲目
    {79, L"Volume+", L"\u97f3\u91cf+"},  // 音量+
    {80, L"Volume\u2014", L"\u97f3\u91cf-"},  // Volume— / 音量-
    {81, L"Mute", L"\u9759\u97f3"},  // 静音
    {82, L"Left Button", L"\u5de6\u952e"},  // 左键
    {83, L"Right Button", L"\u53f3\u952e"},  // 右键
    {84, L"Middle Button", L"\u4e2d\u952e"},  // 中键
    {85, L"Forward", L"\u524d\u8fdb"},  // 前进
    {86, L"Backward", L"\u540e\u9000"},  // 后退
    {90, L"Please enter the keyboard keys", L"\u8bf7\u8f93\u5165\u952e\u76d8\u6309\u952e"},  // 请输入键盘按键
    {91, L"Cancel", L"\u53d6\u6d88"},  // 取消
    {92, L"OK", L"\u786e\u5b9a"},  // 确定
    {93, L"Turn Off", L"\u5173\u95ed\u706f\u5149"},  // 关闭灯光
    {200, L"Default", L"\u677f\u8f7d\u706f\u6548"},  // 板载灯效
    {201, L"Continued", L"\u5e38\u4eae"},  // 常亮
    {202, L"SingleOn", L"\u5355\u70b9\u4eae"},  // 单点亮
    {203, L"SingleOff", L"\u5355\u70b9\u706d"},  // 单点灭
    {204, L"Glittering", L"\u7e41\u661f\u70b9\u70b9"},  // 繁星点点
    {205, L"Fallen Flowers", L"\u5929\u5973\u6563\u82b1"},  // 天女散花
    {206, L"Colorful Mode", L"\u4e03\u5f69\u753b\u5377"},  // 七彩画卷
    {207, L"Breathing", L"\u5faa\u73af\u547c\u5438"},  // 循环呼吸
    {208, L"SpectrumCycle", L"\u5149\u8c31\u6e10\u53d8"},  // 光谱渐变
    {209, L"Outward", L"\u5f69\u6cc9\u6d8c\u52a8"},  // 彩泉涌动
    {210, L"Series", L"\u6d6e\u5149\u63a0\u5f71"},  // 浮光掠影
    {211, L"Adrift", L"\u968f\u6ce2\u9010\u6d41"},  // 随波逐流
    {212, L"Rotating", L"\u5cf0\u56de\u8def\u8f6c"},  // 峰回路转
    {213, L"Explode", L"\u4e00\u89e6\u5373\u53d1"},  // 一触即发
    {214, L"Launch", L"\u4e00\u77f3\u4e8c\u9e1f"},  // 一石二鸟
    {215, L"Pointing", L"\u6307\u70b9\u6c5f\u5c71"},  // 指点江山
    {216, L"Eggshells", L"\u8dd1\u9a6c\u6e38\u9f99"},  // 跑马游龙
    {220, L"Continued", L"\u5e38\u4eae"},  // 常亮
    {221, L"SingleOn", L"\u5355\u70b9\u4eae"},  // 单点亮
    {222, L"SingleOff", L"\u5355\u70b9\u706d"},  // 单点灭
    {223, L"Adrift", L"\u968f\u6ce2\u9010\u6d41"},  // 随波逐流
    {224, L"Ripples", L"\u6d9f\u6f2a\u6269\u6563"},  // 涟漪扩散
    {225, L"Breathing", L"\u5faa\u73af\u547c\u5438"},  // 循环呼吸
    {226, L"SpectrumCycle", L"\u5149\u8c31\u6e10\u53d8"},  // 光谱渐变
    {227, L"Flowing", L"\u5ddd\u6d41\u4e0d\u606f"},  // 川流不息
    {228, L"Scrolling", L"\u591a\u5f69\u7eb5\u6a2a"},  // 多彩纵横
    {230, L"Turn Off", L"\u5173\u95ed\u706f\u5149"},  // 关闭灯光
    {251, L"Currugated", L"\u6ce2\u7eb9"},  // 波纹
    {252, L"Cloud", L"\u5f69\u4e91\u7eb7\u98de"},  // 彩云纷飞
    {253, L"Serpentine", L"\u5cf0\u56de\u8def\u8f6c"},  // 峰回路转
    {254, L"Spectrum", L"\u5149\u8c31"},  // 光谱
    {255, L"Breath", L"\u547c\u5438"},  // 呼吸
    {256, L"Normal", L"\u5e38\u4eae"},  // 常亮
    {257, L"Reaction", L"\u6309\u952e\u53cd\u5e94"},  // 按键反应
    {258, L"Ripples", L"\u6d9f\u6f2a"},  // 涟漪
    {259, L"Traverse", L"\u5954\u9038\u7edd\u5c18"},  // 奔逸绝尘
    {260, L"Stars", L"\u7e41\u661f\u70b9\u70b9"},  // 繁星点点
    {261, L"Flowers", L"\u767e\u82b1\u9f50\u653e"},  // 百花齐放
    {262, L"Roll", L"\u6eda\u52a8"},  // 滚动
    {263, L"Wave", L"\u5927\u9e4f\u5c55\u7fc5"},  // 大鹏展翅
    {264, L"Cartoon", L"\u539a\u79ef\u8584\u53d1"},  // 厚积薄发
    {265, L"Rain", L"\u96e8\u4e2d\u6f2b\u6b65"},  // 雨中漫步
    {266, L"Scan", L"\u626b\u63cf"},  // 扫描
    {267, L"Surmount", L"\u4f17\u5fd7\u6210\u57ce"},  // 众志成城
    {268, L"Speed", L"\u901f\u5ea6\u6fc0\u60c5"},  // 速度激情
    {350, L"Create Macro", L"\u521b\u5efa\u5b8f"},  // 创建宏
    {351, L"Macro", L"\u5b8f\u547d\u4ee4"},  // 宏命令
    {360, L"Record", L"\u5f55\u5236"},  // 录制
    {361, L"Stop", L"\u505c\u6b62"},  // 停止
    {365, L"Record Options", L"\u5f55\u5236\u9009\u9879"},  // 录制选项
    {366, L"Record Keyboard", L"\u8bb0\u5f55\u952e\u76d8\u4e8b\u4ef6"},  // 记录键盘事件
    {367, L"Record Mouse", L"\u8bb0\u5f55\u9f20\u6807\u4e8b\u4ef6"},  // 记录鼠标事件
    {368, L"Record Delay", L"\u8bb0\u5f55\u5ef6\u65f6"},  // 记录延时
    {370, L"Execute Options", L"\u6267\u884c\u9009\u9879"},  // 执行选项
    {371, L"Repeat Times", L"\u91cd\u590d\u6b21\u6570"},  // 重复次数
    {372, L"Repeat Delay", L"\u91cd\u590d\u5ef6\u8fdf"},  // 重复延迟
    {373, L"Times", L"\u6b21"},  // 次
    {375, L"Save", L"\u4fdd\u5b58"},  // 保存
    {500, L"Device connected!", L"\u8bbe\u5907\u5df2\u8fde\u63a5!"},  // 设备已连接!
    {501, L"Device not connected!", L"\u8bbe\u5907\u672a\u8fde\u63a5!"},  // 设备未连接!
    {502, L"Please connect the device!", L"\u8bf7\u8fde\u63a5\u8bbe\u5907!"},  // 请连接设备!
    {503, L"Reset Successful!", L"\u91cd\u7f6e\u6210\u529f!"},  // 重置成功!
    {505, L"Set Successful!", L"\u8bbe\u7f6e\u6210\u529f!"},  // 设置成功!
    // 无法打开 QxKB 的窗口(错误 %1)。请重新启动 QxKB。
    {510, L"QxKB could not open its window (error %1). Please start QxKB again.",
     L"\u65e0\u6cd5\u6253\u5f00 QxKB \u7684\u7a97\u53e3(\u9519\u8bef %1)\u3002\u8bf7\u91cd\u65b0\u542f\u52a8 QxKB\u3002"},
    {520, L"Start with Windows", L"\u5f00\u673a\u65f6\u542f\u52a8"},  // 开机时启动
    {521, L"Export settings\u2026", L"\u5bfc\u51fa\u8bbe\u7f6e\u2026"},  // 导出设置…
    {522, L"Import settings\u2026", L"\u5bfc\u5165\u8bbe\u7f6e\u2026"},  // 导入设置…
    {523, L"Settings exported.", L"\u8bbe\u7f6e\u5df2\u5bfc\u51fa\u3002"},  // 设置已导出。
    {524, L"Settings imported.", L"\u8bbe\u7f6e\u5df2\u5bfc\u5165\u3002"},  // 设置已导入。
    // 无法写入文件，未导出任何设置。
    {525, L"The file could not be written. Nothing was exported.",
     L"\u65e0\u6cd5\u5199\u5165\u6587\u4ef6\uff0c\u672a\u5bfc\u51fa\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    // 无法读取文件，未导入任何设置。
    {526, L"The file could not be read. Nothing was imported.",
     L"\u65e0\u6cd5\u8bfb\u53d6\u6587\u4ef6\uff0c\u672a\u5bfc\u5165\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    // 不是 QxKB 设置文件，未导入任何设置。
    {527, L"Not a QxKB settings file. Nothing was imported.",
     L"\u4e0d\u662f QxKB \u8bbe\u7f6e\u6587\u4ef6\uff0c\u672a\u5bfc\u5165\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    // 此文件属于 %1，不适用于本键盘，未导入任何设置。
    {528, L"This file is for the %1, not for this keyboard. Nothing was imported.",
     L"\u6b64\u6587\u4ef6\u5c5e\u4e8e %1\uff0c\u4e0d\u9002\u7528\u4e8e\u672c\u952e\u76d8\uff0c\u672a\u5bfc\u5165\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    // 文件在 %1 处有错误，未导入任何设置。
    {529, L"The file has a fault at %1. Nothing was imported.",
     L"\u6587\u4ef6\u5728 %1 \u5904\u6709\u9519\u8bef\uff0c\u672a\u5bfc\u5165\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    // 无法保存设置，未做任何更改。
    {530, L"The settings could not be stored. Nothing was changed.",
     L"\u65e0\u6cd5\u4fdd\u5b58\u8bbe\u7f6e\uff0c\u672a\u505a\u4efb\u4f55\u66f4\u6539\u3002"},
    {531, L"QxKB settings", L"QxKB \u8bbe\u7f6e"},  // QxKB 设置
    // 此设置文件需要更新版本的 QxKB，未导入任何设置。
    {532, L"This settings file needs a newer QxKB. Nothing was imported.",
     L"\u6b64\u8bbe\u7f6e\u6587\u4ef6\u9700\u8981\u66f4\u65b0\u7248\u672c\u7684 QxKB\uff0c\u672a\u5bfc\u5165\u4efb\u4f55\u8bbe\u7f6e\u3002"},
    {540, L"Profiles by application\u2026", L"\u6309\u7a0b\u5e8f\u5207\u6362\u6a21\u5f0f\u2026"},  // 按程序切换模式…
    {541, L"Profiles by application", L"\u6309\u7a0b\u5e8f\u5207\u6362\u6a21\u5f0f"},  // 按程序切换模式
    {542, L"Program, for example game.exe", L"\u7a0b\u5e8f\uff0c\u4f8b\u5982 game.exe"},  // 程序，例如 game.exe
    {543, L"Window title contains", L"\u7a97\u53e3\u6807\u9898\u5305\u542b"},  // 窗口标题包含
    {544, L"(optional)", L"(\u53ef\u4e0d\u586b)"},  // (可不填)
    {545, L"Running programs\u2026", L"\u6b63\u5728\u8fd0\u884c\u7684\u7a0b\u5e8f\u2026"},  // 正在运行的程序…
    {546, L"Profile", L"\u6a21\u5f0f"},  // 模式
    {547, L"Add rule", L"\u6dfb\u52a0\u89c4\u5219"},  // 添加规则
    // 其他程序：手动选择的模式
    {548, L"Other programs: the profile chosen by hand",
     L"\u5176\u4ed6\u7a0b\u5e8f\uff1a\u624b\u52a8\u9009\u62e9\u7684\u6a21\u5f0f"},
    {549, L"Type a program name first.", L"\u8bf7\u5148\u8f93\u5165\u7a0b\u5e8f\u540d\u79f0\u3002"},  // 请先输入程序名称。
    // 请输入程序的文件名，例如 game.exe。
    {550, L"Give the program's file name, such as game.exe.",
     L"\u8bf7\u8f93\u5165\u7a0b\u5e8f\u7684\u6587\u4ef6\u540d\uff0c\u4f8b\u5982 game.exe\u3002"},
    {551, L"The window title is too long.", L"\u7a97\u53e3\u6807\u9898\u8fc7\u957f\u3002"},  // 窗口标题过长。
    {552, L"The rule could not be stored.", L"\u65e0\u6cd5\u4fdd\u5b58\u89c4\u5219\u3002"},  // 无法保存规则。
    // 没有其他程序打开了窗口。
    {553, L"No other program has a window open.",
     L"\u6ca1\u6709\u5176\u4ed6\u7a0b\u5e8f\u6253\u5f00\u4e86\u7a97\u53e3\u3002"},
    // 键盘无法容纳此宏：步骤太多。请删除一些步骤后再保存。
    {560, L"The keyboard cannot hold this macro: it has too many steps. Remove some steps and save again.",
     L"\u952e\u76d8\u65e0\u6cd5\u5bb9\u7eb3\u6b64\u5b8f\uff1a\u6b65\u9aa4\u592a\u591a\u3002\u8bf7\u5220\u9664\u4e00\u4e9b\u6b65\u9aa4\u540e\u518d\u4fdd\u5b58\u3002"},
    // 键盘最多只能容纳 %1 个宏。请删除一个宏后再保存。
    {561, L"The keyboard holds at most %1 macros. Delete a macro and save again.",
     L"\u952e\u76d8\u6700\u591a\u53ea\u80fd\u5bb9\u7eb3 %1 \u4e2a\u5b8f\u3002\u8bf7\u5220\u9664\u4e00\u4e2a\u5b8f\u540e\u518d\u4fdd\u5b58\u3002"},
    {562, L"Insert Delay", L"\u63d2\u5165\u5ef6\u8fdf"},  // 插入延迟
    {563, L"Delete", L"\u5220\u9664"},  // 删除
    {564, L"Move Up", L"\u4e0a\u79fb"},  // 上移
    {565, L"Move Down", L"\u4e0b\u79fb"},  // 下移
    {566, L"Undo", L"\u64a4\u9500"},  // 撤销
};

constexpr bool IsSortedByIndex()
{
    for (size_t i = 1; i < std::size(kUITexts); ++i)
        if (kUITexts[i - 1].index >= kUITexts[i].index) return false;
    return true;
}
static_assert(IsSortedByIndex(), "the text table must be sorted by index without duplicates");

}  // namespace

std::wstring GetUIText(int index, int languageId)
{
    const auto* end = std::end(kUITexts);
    const auto* it = std::lower_bound(std::begin(kUITexts), end, index,
                                      [](const UIText& entry, int key) { return entry.index < key; });
    if (it == end || it->index != index) return {};
    return languageId == kLangChinese ? it->chinese : it->english;
}

std::wstring GetUIText(int index) { return GetUIText(index, TextLanguage()); }

namespace {
int g_textLanguage = kLangEnglish;
}  // namespace

int TextLanguage() { return g_textLanguage; }
void SetTextLanguage(int languageId) { g_textLanguage = languageId; }

}  // namespace qx
