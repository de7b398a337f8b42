/*
 * Keeps heap records of images, each loaded once on insertion and split into count equal-width
 * states. Entries are found by index or by id. Drawing crops one state out of the strip and
 * stretches it into the target rectangle. DelAllImages, which the destructor also runs, frees
 * every image and record.
 */
#include "toolkit/core/m_image_list.h"

#include <algorithm>

#include "toolkit/core/m_render.h"

namespace QxUI {

MImageList::~MImageList() { DelAllImages(); }

int MImageList::AddImage(const wchar_t* path, int id, int count) { return InsertImage(-1, path, id, count); }

int MImageList::InsertImage(int index, const wchar_t* path, int id, int count) {
    if (!path) return -1;
    int last = static_cast<int>(m_images.size()) - 1;
    // Valid indices run from -1 to size-1, so an empty list accepts only -1, and an index equal to
    // the size is refused rather than appended.
    if (index < -1 || index > last) return -1;
    auto* entry = new _M_IAMGELIST;
    entry->path = CString(path);
    entry->id = id;
    // A count of 0 or less becomes one state, which keeps the width division below from dividing
    // by zero.
    entry->count = count > 0 ? count : 1;
    entry->image = MRender::LoadImageFromFile(entry->path);
    if (entry->image) {
        // For example, a 100-pixel strip with count 3 gives width 33, and its last pixel column is
        // never drawn.
        entry->width = static_cast<int>(entry->image->GetWidth()) / entry->count;
        entry->height = static_cast<int>(entry->image->GetHeight());
    }
    if (index == -1) {
        m_images.push_back(entry);
        return static_cast<int>(m_images.size()) - 1;
    }
    m_images.insert(m_images.begin() + index, entry);
    // After an insert the entry sits at `index`; the -1 result does not say so.
    return -1;
}

void MImageList::DrawItemIcon(Gdiplus::Graphics& g, CRect rect, int index) { DrawItemIcon(g, rect, index, 0); }

void MImageList::DrawItemIcon(Gdiplus::Graphics& g, CRect rect, int index, int state) {
    _M_IAMGELIST* entry = GetItemImageData(index);
    if (!entry || !entry->image) return;
    // The state is clamped to 0..count-1, so state 5 on a 3-state entry draws state 2, read from
    // source x = 2 * width.
    int s = std::max(0, std::min(state, entry->count - 1));
    MRender::DrawImageRect(g, entry->image, Gdiplus::Rect(rect.left, rect.top, rect.Width(), rect.Height()),
                           s * entry->width, 0, entry->width, entry->height);
}

BOOL MImageList::SetDrawImgSize(int width, int height) {
    // Stored only for GetIconSize; DrawItemIcon takes its size from the rect it is given.
    m_drawWidth = width;
    m_drawHeight = height;
    return TRUE;
}

_M_IAMGELIST* MImageList::GetItemImageData(int index) {
    if (index < 0 || index >= static_cast<int>(m_images.size())) return nullptr;
    return m_images[static_cast<size_t>(index)];
}

_M_IAMGELIST* MImageList::GetImageDataByID(int id) {
    // When ids repeat, the first matching entry is returned.
    for (auto* e : m_images)
        if (e->id == id) return e;
    return nullptr;
}

CString MImageList::GetImagePath(int index) {
    _M_IAMGELIST* e = GetItemImageData(index);
    return e ? e->path : CString();
}

CString MImageList::GetImagePathByID(int id) {
    _M_IAMGELIST* e = GetImageDataByID(id);
    return e ? e->path : CString();
}

int MImageList::GetImageCount() {
    return static_cast<int>(m_images.size());
}

BOOL MImageList::DelAllImages() {
    for (auto* e : m_images) {
        delete e->image;
        delete e;
    }
    m_images.clear();
    return TRUE;
}

}  // namespace QxUI
