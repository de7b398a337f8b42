#pragma once
#include <map>
#include <memory>
#include <vector>

#include "toolkit/core/c_string.h"
#include "toolkit/core/gdiplus_include.h"
#include "toolkit/core/img_res_info.h"

namespace QxUI {

// The images and fonts one window's controls share, loaded once and kept for the window's
// life: what a lookup returns stays owned here and valid until Clear or destruction.
class ResourceCache {
public:
    ResourceCache() = default;
    ~ResourceCache();
    ResourceCache(const ResourceCache&) = delete;
    ResourceCache& operator=(const ResourceCache&) = delete;

    // A skin image by file name, or an image resource of the program (`fromApplication`) or of
    // the toolkit; NULL when it does not load. A hit keeps the state count of its first load.
    ImgResInfo* AddImage(const wchar_t* file, int count);
    ImgResInfo* AddImage(UINT resId, CString type, int count, BOOL fromApplication);
    void ClearImages();

    Gdiplus::FontFamily* AddFont(const wchar_t* name, const wchar_t* path);
    Gdiplus::FontFamily* AddFont(const wchar_t* name, UINT resId);
    // Installs a font resource of the toolkit for GDI, for the cache's life.
    void AddGdiFont(UINT resId);
    // The font registered under `name`, or a cached family of that exact name, or on systems
    // before Windows 10 the first cached font (PickTempFont); otherwise a system family of that
    // name (cached). NULL when none exists.
    Gdiplus::FontFamily* FindFont(const wchar_t* name);

private:
    // Keeps the first family of `collection` under `name` (replacing one there); NULL when the
    // collection holds none.
    Gdiplus::FontFamily* Register(const wchar_t* name, std::unique_ptr<Gdiplus::PrivateFontCollection> collection);

    std::map<CString, ImgResInfo*> m_imagesByName;
    std::map<UINT, ImgResInfo*> m_imagesByAppId;
    std::map<UINT, ImgResInfo*> m_imagesByToolkitId;
    std::map<CString, Gdiplus::FontFamily*> m_fonts;
    std::map<CString, Gdiplus::FontFamily*> m_systemFonts;
    std::vector<HANDLE> m_gdiFonts;
    std::vector<std::unique_ptr<Gdiplus::PrivateFontCollection>> m_fontCollections;
};

}  // namespace QxUI
