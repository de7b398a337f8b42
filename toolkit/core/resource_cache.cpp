/*
 * Loads skin images and fonts on first request and keeps them in maps keyed by file name, resource
 * id or font name, so later lookups return the same object. Each image comes from MRender's
 * loaders and is wrapped in an ImgResInfo that splits its width evenly into a state count;
 * ClearImages and the destructor free both the info and its image. A font registered from a file
 * or a toolkit resource keeps its PrivateFontCollection alive beside the family taken from it.
 * FindFont tries the registered fonts through PickTempFont first, then a cached system family. GDI
 * fonts installed from memory are removed in the destructor.
 */
#include "toolkit/core/resource_cache.h"
#include "toolkit/core/step_trace.h"

#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"
#include "toolkit/core/temp_font_lookup.h"

#include <string>
#include <vector>

namespace QxUI {

namespace {
// Takes ownership of image. A count of 0 or below is treated as 1, so the width division never
// divides by zero; a 300-pixel strip with count 3 gives frames 100 wide, and a 301-pixel one also
// gives 100, since integer division drops the remainder.
ImgResInfo* MakeInfo(Gdiplus::Image* image, int count) {
    auto* info = new ImgResInfo;
    info->image = image;
    info->count = count > 0 ? count : 1;
    info->width = static_cast<int>(image->GetWidth()) / info->count;
    info->height = static_cast<int>(image->GetHeight());
    return info;
}

// The maps own both the image and its info; they are emptied so that a later lookup misses and
// loads again.
void DeleteInfos(std::map<CString, ImgResInfo*>& m) {
    for (auto& e : m) {
        delete e.second->image;
        delete e.second;
    }
    m.clear();
}

void DeleteInfos(std::map<UINT, ImgResInfo*>& m) {
    for (auto& e : m) {
        delete e.second->image;
        delete e.second;
    }
    m.clear();
}
}  // namespace

// The families are deleted in the body, before the member m_fontCollections is destroyed, so each
// family goes before the collection it came from.
ResourceCache::~ResourceCache() {
    ClearImages();
    for (auto& entry : m_fonts) delete entry.second;
    for (auto& entry : m_systemFonts) delete entry.second;
    for (HANDLE h : m_gdiFonts) ::RemoveFontMemResourceEx(h);
}

ImgResInfo* ResourceCache::AddImage(const wchar_t* file, int count) {
    // A null or empty name returns NULL without touching the cache.
    if (!file || !*file) return nullptr;
    CString key(file);
    auto it = m_imagesByName.find(key);
    if (it != m_imagesByName.end()) return it->second;  // a hit keeps its first state count
    TraceStep("image.load");
    // The name is appended to the skin directory to form the full path.
    Gdiplus::Image* image = MRender::LoadImageFromFile(Manager::GetSkinDirectory() + key);
    TraceStep("image.loaded");
    // A failed load is not cached, so a later call tries again.
    if (!image) return nullptr;
    ImgResInfo* info = MakeInfo(image, count);
    info->file = key;
    m_imagesByName[key] = info;
    return info;
}

ImgResInfo* ResourceCache::AddImage(UINT resId, CString type, int count, BOOL fromApplication) {
    // Program and toolkit resources are kept in separate maps, so the same id can name a different
    // image in each module. Only the id is the key: a second call with the same id but another
    // type returns the first image.
    auto& cache = fromApplication ? m_imagesByAppId : m_imagesByToolkitId;
    auto it = cache.find(resId);
    if (it != cache.end()) return it->second;
    HINSTANCE module = fromApplication ? Manager::m_hInstance : Manager::GetToolkitModule();
    TraceStep("image.load");
    Gdiplus::Image* image = MRender::LoadImageFromIDResource(resId, type, module);
    TraceStep("image.loaded");
    if (!image) return nullptr;
    ImgResInfo* info = MakeInfo(image, count);
    info->resId = resId;
    cache[resId] = info;
    return info;
}

void ResourceCache::ClearImages() {
    DeleteInfos(m_imagesByName);
    DeleteInfos(m_imagesByAppId);
    DeleteInfos(m_imagesByToolkitId);
}

namespace {
// The first family of a collection, or NULL.
Gdiplus::FontFamily* FirstFamily(Gdiplus::PrivateFontCollection& collection) {
    // GetFamilies is asked for one family, so only the first is taken; the heap family is owned by
    // the caller.
    if (collection.GetFamilyCount() <= 0) return nullptr;
    auto* family = new Gdiplus::FontFamily;
    INT found = 0;
    if (collection.GetFamilies(1, family, &found) != Gdiplus::Ok || found < 1) {
        delete family;
        return nullptr;
    }
    return family;
}

// Looks up a resource of type "ttf" in the toolkit module and returns its locked bytes, which stay
// valid while that module is loaded.
const void* FindToolkitFont(UINT resId, DWORD* size) {
    HINSTANCE module = Manager::GetToolkitModule();
    HRSRC resource = ::FindResourceW(module, MAKEINTRESOURCEW(resId), L"ttf");
    if (!resource) return nullptr;
    HGLOBAL loaded = ::LoadResource(module, resource);
    *size = ::SizeofResource(module, resource);
    return loaded ? ::LockResource(loaded) : nullptr;
}
}  // namespace

Gdiplus::FontFamily* ResourceCache::AddFont(const wchar_t* name, const wchar_t* path) {
    if (!name || !path) return nullptr;
    auto collection = std::make_unique<Gdiplus::PrivateFontCollection>();
    // On failure the collection is freed and the cache is unchanged.
    if (collection->AddFontFile(path) != Gdiplus::Ok) return nullptr;
    return Register(name, std::move(collection));
}

Gdiplus::FontFamily* ResourceCache::AddFont(const wchar_t* name, UINT resId) {
    if (!name) return nullptr;
    DWORD size = 0;
    const void* data = FindToolkitFont(resId, &size);
    if (!data || size == 0) return nullptr;
    auto collection = std::make_unique<Gdiplus::PrivateFontCollection>();
    if (collection->AddMemoryFont(data, static_cast<INT>(size)) != Gdiplus::Ok) return nullptr;
    return Register(name, std::move(collection));
}

// A family already under the same name is deleted and replaced; its collection stays in
// m_fontCollections until destruction.
Gdiplus::FontFamily* ResourceCache::Register(const wchar_t* name,
                                             std::unique_ptr<Gdiplus::PrivateFontCollection> collection) {
    Gdiplus::FontFamily* family = FirstFamily(*collection);
    if (!family) return nullptr;
    CString key(name);
    auto it = m_fonts.find(key);
    if (it != m_fonts.end()) delete it->second;
    m_fonts[key] = family;
    m_fontCollections.push_back(std::move(collection));  // the family needs its collection
    return family;
}

// The font becomes usable by GDI in this process; a missing resource or a failed install is
// ignored.
void ResourceCache::AddGdiFont(UINT resId) {
    DWORD size = 0;
    const void* data = FindToolkitFont(resId, &size);
    if (!data || size == 0) return;
    DWORD installed = 0;
    HANDLE handle = ::AddFontMemResourceEx(const_cast<void*>(data), size, nullptr, &installed);
    if (!handle) return;
    m_gdiFonts.push_back(handle);
}

namespace {
// The ntdll export is looked up once and kept in a static; when it is absent the answer is false.
bool IsWindows10() {
    using Fn = void(WINAPI*)(DWORD*, DWORD*, DWORD*);
    static const Fn fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"ntdll.dll"), "RtlGetNtVersionNumbers")));
    if (!fn) return false;
    DWORD major = 0, minor = 0, build = 0;
    fn(&major, &minor, &build);
    return major == 10 && minor == 0;
}
}  // namespace

Gdiplus::FontFamily* ResourceCache::FindFont(const wchar_t* name) {
    if (!name) return nullptr;
    // Stored on every call and passed to PickTempFont below.
    Manager::m_win10system = IsWindows10();
    if (!m_fonts.empty()) {
        std::vector<std::wstring> families;
        std::vector<Gdiplus::FontFamily*> fonts;
        families.reserve(m_fonts.size());
        // Both loops walk the same map in the same order, so names[i] and fonts[i] describe the
        // same entry and the picked index maps straight back to a family. The names are read from
        // families only after it is fully built.
        for (auto& entry : m_fonts) {
            wchar_t familyName[LF_FACESIZE] = {};
            entry.second->GetFamilyName(familyName);
            families.emplace_back(familyName);
            fonts.push_back(entry.second);
        }
        std::vector<CachedFontName> names;
        size_t i = 0;
        for (auto& entry : m_fonts) names.push_back(CachedFontName{entry.first, families[i++].c_str()});
        int picked = PickTempFont(names, name, Manager::m_win10system);
        // A negative pick means no registered font matched, and the lookup falls through to the
        // system fonts.
        if (picked >= 0) return fonts[static_cast<size_t>(picked)];
    }
    CString key(name);
    auto cached = m_systemFonts.find(key);
    if (cached != m_systemFonts.end()) return cached->second;
    auto* family = new Gdiplus::FontFamily(name);
    // Unavailable names are not cached, so each miss builds and deletes a family again.
    if (family->GetLastStatus() != Gdiplus::Ok || !family->IsAvailable()) {
        delete family;
        return nullptr;
    }
    // Kept apart from the registered fonts, so a file registered under the same key survives.
    m_systemFonts[key] = family;
    return family;
}

}  // namespace QxUI
