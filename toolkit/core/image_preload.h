#pragma once
#include <deque>
#include <functional>
#include <vector>

#include "toolkit/core/c_string.h"
#include "toolkit/core/gdiplus_include.h"
#include "toolkit/core/qxui_export.h"

struct IWICImagingFactory;

namespace QxUI {

// Decodes skin images a window is about to need on threads of their own while the process goes on
// creating the window. MRender::LoadImageFromFile hands a preloaded image over instead of decoding
// the file again, waits for one that is being decoded, and decodes one that has not been reached
// yet itself, so no image is decoded twice and a caller never waits behind the whole list.
//
// Two threads share a list of more than one image: one large image (a window's background takes
// as long as twenty icons) would otherwise hold up every image behind it, and the window waited
// for them once it was made. A one-processor machine gets one thread.
//
// One preload runs at a time, for the life of this object; it lives between GDI+ start-up and
// shutdown (the destructor waits for the threads and frees every image nobody took). It is made,
// asked and ended on the user-interface thread, the one that loads images; only its decoding, and
// the naming of further files, run on the threads of its own.
class QXUI_API ImagePreload {
public:
    // Names of further files, found out on a decoding thread (reading a file to learn them costs
    // the window's thread nothing then).
    using FileLister = std::function<std::vector<CString>()>;

    // `skinFiles` are names under the skin directory, spelled as the windows ask for them;
    // `moreFiles`, if given, names more of them, decoded after the list.
    explicit ImagePreload(const std::vector<CString>& skinFiles, FileLister moreFiles = {});
    ~ImagePreload();
    ImagePreload(const ImagePreload&) = delete;
    ImagePreload& operator=(const ImagePreload&) = delete;

    // Called by the loader: true when `path` is one of the active preload's files, with `image`
    // the decoded image (NULL if it could not be decoded), now owned by the caller. False when
    // the path was not preloaded or was already handed over.
    static bool Take(const CString& path, Gdiplus::Image*& image);

private:
    enum class State { Waiting, Decoding, Decoded, Taken };
    struct Entry {
        CString path;
        State state = State::Waiting;
        Gdiplus::Image* image = nullptr;
    };
    static DWORD WINAPI ThreadMain(void* self);
    // Decodes until nothing is left, with the thread's own imaging factory (NULL: one per file).
    void Run(IWICImagingFactory* factory);
    // Adds what m_moreFiles names (once, by the first thread to get here) and wakes whoever waits.
    void ListMoreFiles();
    void Append(const std::vector<CString>& files);
    // Decodes the next image nobody has started; false when none is left.
    bool DecodeNext(IWICImagingFactory* factory);

    // A deque: entries are added while a thread holds one it is decoding.
    const CString m_skin;
    std::deque<Entry> m_entries;
    FileLister m_moreFiles;
    bool m_listed = false;  // m_moreFiles has been asked (or there is none)
    // Guards the entries, their states and images, and m_listed against the decoding threads.
    CRITICAL_SECTION m_lock;
    // Signalled when an image is decoded and when the list is complete.
    CONDITION_VARIABLE m_decoded;
    HANDLE m_threads[2] = {};
};

}  // namespace QxUI
