#include "toolkit/core/image_preload.h"

#include <objbase.h>
#include <wincodec.h>

#include <utility>

#include "toolkit/core/m_render.h"
#include "toolkit/core/manager.h"

namespace QxUI {

namespace {
// Set and read on the user-interface thread only (the decoding threads never look it up).
ImagePreload* g_active = nullptr;
}  // namespace

ImagePreload::ImagePreload(const std::vector<CString>& skinFiles, FileLister moreFiles)
    : m_skin(Manager::GetSkinDirectory()), m_moreFiles(std::move(moreFiles)) {
    Append(skinFiles);
    ::InitializeCriticalSection(&m_lock);
    ::InitializeConditionVariable(&m_decoded);
    if (!g_active) g_active = this;
    m_listed = !m_moreFiles;
    SYSTEM_INFO system = {};
    ::GetSystemInfo(&system);
    const size_t wanted = m_entries.size() + (m_moreFiles ? 1 : 0);
    const int threads = g_active != this ? 0 : wanted > 1 && system.dwNumberOfProcessors > 1 ? 2 : 1;
    for (int i = 0; i < threads; ++i)
        m_threads[i] = ::CreateThread(nullptr, 0, &ImagePreload::ThreadMain, this, 0, nullptr);
    // Without a thread every image is simply decoded when it is asked for, and nobody waits for
    // further names.
    if (!m_threads[0] && !m_threads[1]) m_listed = true;
}

ImagePreload::~ImagePreload() {
    if (g_active == this) g_active = nullptr;
    for (HANDLE thread : m_threads) {
        if (!thread) continue;
        ::WaitForSingleObject(thread, INFINITE);
        ::CloseHandle(thread);
    }
    for (Entry& e : m_entries) delete e.image;
    ::DeleteCriticalSection(&m_lock);
}

void ImagePreload::Append(const std::vector<CString>& files) {
    for (const CString& file : files) {
        const CString path = m_skin + file;
        bool listed = false;
        for (const Entry& e : m_entries) listed = listed || e.path == path;
        if (!listed) m_entries.push_back(Entry{path});
    }
}

DWORD WINAPI ImagePreload::ThreadMain(void* self) {
    // The imaging component needs COM on the decoding thread.
    const HRESULT com = ::CoInitializeEx(nullptr, COINIT_MULTITHREADED);
    IWICImagingFactory* factory = nullptr;
    if (SUCCEEDED(com) && FAILED(::CoCreateInstance(CLSID_WICImagingFactory, nullptr, CLSCTX_INPROC_SERVER,
                                                    IID_IWICImagingFactory, reinterpret_cast<void**>(&factory))))
        factory = nullptr;
    static_cast<ImagePreload*>(self)->Run(factory);
    if (factory) factory->Release();
    if (SUCCEEDED(com)) ::CoUninitialize();
    return 0;
}

void ImagePreload::Run(IWICImagingFactory* factory) {
    ListMoreFiles();
    while (DecodeNext(factory)) {
    }
}

void ImagePreload::ListMoreFiles() {
    ::EnterCriticalSection(&m_lock);
    FileLister lister;
    if (!m_listed) lister.swap(m_moreFiles);
    ::LeaveCriticalSection(&m_lock);
    if (!lister) return;  // asked by the other thread, or nothing to ask
    const std::vector<CString> more = lister();
    ::EnterCriticalSection(&m_lock);
    Append(more);
    m_listed = true;
    ::LeaveCriticalSection(&m_lock);
    ::WakeAllConditionVariable(&m_decoded);
}

bool ImagePreload::DecodeNext(IWICImagingFactory* factory) {
    Entry* next = nullptr;
    ::EnterCriticalSection(&m_lock);
    for (Entry& e : m_entries)
        if (e.state == State::Waiting) {
            next = &e;
            next->state = State::Decoding;
            break;
        }
    ::LeaveCriticalSection(&m_lock);
    if (!next) return false;
    Gdiplus::Image* image = MRender::DecodeImageFile(next->path, factory);
    ::EnterCriticalSection(&m_lock);
    next->image = image;
    next->state = State::Decoded;
    ::LeaveCriticalSection(&m_lock);
    ::WakeAllConditionVariable(&m_decoded);
    return true;
}

bool ImagePreload::Take(const CString& path, Gdiplus::Image*& image) {
    image = nullptr;
    ImagePreload* self = g_active;
    bool found = false;
    if (self) {
        ::EnterCriticalSection(&self->m_lock);
        // A file named late is found once its name is known; naming takes a moment at start-up,
        // long before the window asks.
        while (!self->m_listed) ::SleepConditionVariableCS(&self->m_decoded, &self->m_lock, INFINITE);
        for (Entry& e : self->m_entries) {
            if (e.state == State::Taken || e.path != path) continue;
            found = true;
            if (e.state == State::Waiting) {
                // Not reached yet: decoding it here is quicker than waiting for the thread.
                e.state = State::Taken;
                ::LeaveCriticalSection(&self->m_lock);
                image = MRender::DecodeImageFile(path);
                return true;
            }
            while (e.state == State::Decoding) ::SleepConditionVariableCS(&self->m_decoded, &self->m_lock, INFINITE);
            image = e.image;
            e.image = nullptr;
            e.state = State::Taken;
            break;
        }
        ::LeaveCriticalSection(&self->m_lock);
    }
    return found;
}

}  // namespace QxUI
