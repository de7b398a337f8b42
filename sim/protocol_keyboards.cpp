/*
 * Simulates three keyboard protocol families on top of KeyboardBehavior. Each checks the reports
 * the program sends, stores what they set and counts every malformed report in protocolErrors. The
 * feature family treats a command as the start of a frame, collects the following data reports in
 * frame_ until the announced count has arrived, and then decodes the frame by its kind. The BB AA
 * family decodes each 2048-byte report on its own, and it answers a slot read in the next feature
 * answer. The output-report family stages chunks between a session-open report and a session-close
 * report, and it commits them only at the close.
 */
#include "sim/protocol_keyboards.h"

#include <algorithm>

#include "device/device_types.h"

namespace qx::sim {
namespace {
// A report is one report-id byte, which must be 0, followed by kData bytes, so a frame of N
// reports collects N * 64 bytes.
constexpr std::size_t kFeatureReport = 65;
constexpr std::size_t kData = 64;
constexpr std::size_t kLarge = 2048;
constexpr std::size_t kOutputTable = 400;
constexpr std::size_t kMacroStreamCapacity = 16 + 3200 + 56;

// Reads a little-endian 16-bit value, so the bytes 0x90 0x01 give 0x190. Reading past the end
// gives 0 instead of failing.
unsigned Le16(const std::vector<uint8_t>& b, std::size_t at) {
    return at + 1 < b.size() ? b[at] | (b[at + 1] << 8) : 0;
}

bool EndsWithMarker(const std::vector<uint8_t>& frame) {
    return frame.size() >= 2 && frame[frame.size() - 2] == 0xAA && frame[frame.size() - 1] == 0x55;
}

bool AllZero(const uint8_t* p, std::size_t n) { return std::all_of(p, p + n, [](uint8_t b) { return b == 0; }); }

// Packs red into the low byte: r 0x12, g 0x34 and b 0x56 give 0x563412.
uint32_t Colour(uint8_t r, uint8_t g, uint8_t b) { return r | (g << 8) | (b << 16); }

// The 16-byte record every feature-family mode carries, apart from its first bytes.
bool ModeRecordTail(const uint8_t* r, uint8_t byte9, uint8_t byte10) {
    // Compared against bytes 2 to 15 of the record, so the caller checks bytes 0 and 1 itself;
    // byte9 and byte10 land at r[9] and r[10].
    const uint8_t expected[] = {0x00, 0xFF, 0xFF, 0x00, 0x0F, 0x07, 0x01, byte9, byte10, 0, 0, 0, 0xAA, 0x55};
    return std::equal(std::begin(expected), std::end(expected), r + 2);
}
}  // namespace

// ---- Feature family ----

void FeatureKeyboard::OnFeatureReport(const std::vector<uint8_t>& report) {
    KeyboardBehavior::OnFeatureReport(report);
    if (report.size() != kFeatureReport || report[0] != 0x00) {
        ++protocolErrors;
        return;
    }
    const std::vector<uint8_t> data(report.begin() + 1, report.end());
    // While a frame is armed, every report is data except an exact save or end command (04 02 or
    // 04 F0 followed by zeros), which breaks the frame off and still counts as that command.
    if (pending_ != Frame::None) {
        static const std::vector<uint8_t> save = [] { std::vector<uint8_t> s(kData); s[0] = 0x04; s[1] = 0x02; return s; }();
        static const std::vector<uint8_t> end = [] { std::vector<uint8_t> s(kData); s[0] = 0x04; s[1] = 0xF0; return s; }();
        if (data == save || data == end) {
            // The frame broke off: the keyboard drops what it collected.
            pending_ = Frame::None;
            frame_.clear();
            ++protocolErrors;
            Command(data);
            return;
        }
        frame_.insert(frame_.end(), data.begin(), data.end());
        // Each report adds 64 bytes, so the frame is complete exactly when the announced count has
        // arrived.
        if (frame_.size() >= pendingReports_ * kData) Apply();
        return;
    }
    Command(data);
}

void FeatureKeyboard::Command(const std::vector<uint8_t>& d) {
    if (d[0] != 0x04) {
        ++protocolErrors;
        return;
    }
    // Bytes 2 and 8 of the command give the profile and the number of data reports; a count of 0
    // leaves nothing armed.
    auto arm = [&](Frame kind, unsigned reports) {
        pending_ = kind;
        pendingProfile_ = d[2];
        pendingReports_ = reports;
        frame_.clear();
        if (reports == 0) pending_ = Frame::None;
    };
    switch (d[1]) {
        case 0x18: case 0x19: break;                     // start of a session
        case 0x02: ++saves; break;
        case 0xF0: ++ends; break;
        case 0x13: arm(Frame::Lighting, d[8]); break;
        // The colour frame is accepted only for the profile byte 0x81.
        case 0x23: (d[2] == 0x81 ? arm(Frame::Colours, d[8]) : void(++protocolErrors)); break;
        case 0x11: arm(Frame::KeyMap, d[8]); break;
        case 0x15: arm(Frame::Macros, d[8]); break;
        default: ++protocolErrors; break;
    }
}

void FeatureKeyboard::Apply() {
    // pending_ is cleared before decoding, so a rejected frame cannot be resumed; pendingReports_
    // and pendingProfile_ stay set for the decoders to check.
    const Frame kind = pending_;
    pending_ = Frame::None;
    switch (kind) {
        case Frame::Lighting: ApplyLighting(); break;
        case Frame::Colours: ApplyColours(); break;
        case Frame::KeyMap: ApplyKeyMap(); break;
        case Frame::Macros: ApplyMacros(); break;
        case Frame::None: break;
    }
    frame_.clear();
}

void FeatureKeyboard::ApplyLighting() {
    if (!lightingFrame_) {
        // One report: the current-mode record of the announced profile.
        if (pendingReports_ != 1 || !ModeRecordTail(frame_.data(), 0x0F, 0x0F)) {
            ++protocolErrors;
            return;
        }
        lightMode[pendingProfile_] = frame_[0];
        ++framesApplied;
        return;
    }
    // The full frame is 0x12 reports (1152 bytes) for profile 0: twenty 16-byte mode records at 0,
    // 144 colour entries at 0x200 and the current-mode record at 0x440.
    if (pendingReports_ != 0x12 || pendingProfile_ != 0) {
        ++protocolErrors;
        return;
    }
    for (int k = 0; k < 20; ++k) {
        const uint8_t* r = frame_.data() + 16 * k;
        const bool custom = k == 19;
        // Records 1 to 19 carry their own number and the twentieth carries 0x80; one bad record
        // rejects the frame before anything is changed.
        if (r[0] != (custom ? 0x80 : k + 1) || r[1] != 0x01 || !ModeRecordTail(r, custom ? 0x0F : 0x10, 0x0C)) {
            ++protocolErrors;
            return;
        }
    }
    if (!ModeRecordTail(frame_.data() + 0x440, 0x10, 0x0C) || frame_[0x441] != 0) {
        ++protocolErrors;
        return;
    }
    ledColours.clear();
    // A colour entry with a wrong 0x80 flag is counted but still read, and only non-zero colours
    // are kept.
    for (int j = 0; j < 144; ++j) {
        const uint8_t* e = frame_.data() + 0x200 + 4 * j;
        if (e[0] != 0x80) ++protocolErrors;
        const uint32_t c = Colour(e[1], e[2], e[3]);
        if (c) ledColours[j] = c;
    }
    lightMode[0] = frame_[0x440];
    ++framesApplied;
}

void FeatureKeyboard::ApplyColours() {
    if (pendingReports_ != 9 || !EndsWithMarker(frame_)) {
        ++protocolErrors;
        return;
    }
    ledColours.clear();
    // Nine reports give 576 bytes: entries 0 to 142 of four bytes each, with the marker in the
    // last two bytes.
    for (int j = 0; j <= 142; ++j) {
        const uint8_t* e = frame_.data() + 4 * j;
        const uint32_t c = Colour(e[1], e[2], e[3]);
        // Entries below 126 must carry their own number; higher entries must do so only when they
        // hold a colour. A mismatch is counted, and the table is still replaced.
        if ((j < 126 || c) && e[0] != j) ++protocolErrors;
        if (c) ledColours[j] = c;
    }
    ++framesApplied;
}

void FeatureKeyboard::ApplyKeyMap() {
    if (pendingReports_ != keyMapReports_ || !EndsWithMarker(frame_) || (lightingFrame_ && pendingProfile_ != 0)) {
        ++protocolErrors;
        return;
    }
    auto& map = keyMap[lightingFrame_ ? 0 : pendingProfile_];
    map.clear();
    // Two reports, for example, give (128 - 2) / 4 = 31 entries; all-zero entries are left out of
    // the map.
    const std::size_t entries = (frame_.size() - 2) / 4;
    for (std::size_t k = 0; k < entries; ++k) {
        Event4 e{};
        std::copy_n(frame_.begin() + static_cast<std::ptrdiff_t>(4 * k), 4, e.begin());
        if (e != Event4{}) map[static_cast<int>(k)] = e;
    }
    ++framesApplied;
}

void FeatureKeyboard::ApplyMacros() {
    if (!EndsWithMarker(frame_) || frame_.size() < 0x190 + 2) {
        ++protocolErrors;
        return;
    }
    std::vector<std::optional<std::vector<Event4>>> library;
    // Up to 100 four-byte directory entries fill the first 0x190 bytes. An all-zero entry ends the
    // list, and FF FF FF FF keeps an empty slot.
    for (std::size_t i = 0; i < 100; ++i) {
        const uint8_t* d = frame_.data() + 4 * i;
        if (AllZero(d, 4)) break;
        if (d[0] == 0xFF && d[1] == 0xFF && d[2] == 0xFF && d[3] == 0xFF) {
            library.emplace_back(std::nullopt);
            continue;
        }
        // At the macro's offset come a 16-bit count, six zero bytes and then the events; offset
        // 0x190 with a count of 3 needs bytes up to 0x1A4, before the marker.
        const std::size_t at = Le16(frame_, 4 * i);
        const std::size_t n = Le16(frame_, at);
        if (at < 0x190 || at + 8 + 4 * n > frame_.size() - 2 || !AllZero(frame_.data() + at + 2, 6)) {
            ++protocolErrors;
            return;
        }
        std::vector<Event4> events(n);
        for (std::size_t e = 0; e < n; ++e) {
            std::copy_n(frame_.begin() + static_cast<std::ptrdiff_t>(at + 8 + 4 * e), 4, events[e].begin());
        }
        library.emplace_back(std::move(events));
    }
    // Any bad entry has already returned, so the previous library stays in place until a fully
    // valid one replaces it.
    macros = std::move(library);
    ++macroLibraries;
    ++framesApplied;
}

// ---- BB AA family ----

void Type2Keyboard::OnFeatureReport(const std::vector<uint8_t>& r) {
    KeyboardBehavior::OnFeatureReport(r);
    // A slot read stays pending only until the next feature report, so its answer must be fetched
    // right after the request.
    pendingRead_.reset();
    if (r.size() != kLarge || r[2] != 0xBB || r[3] != 0xAA) {
        ++protocolErrors;
        return;
    }
    // Bytes 0, 1 and 4 hold the id, kind and command, bytes 6 and 7 the length, and the payload
    // starts at 8; a 02 06 05 write sets the profile that later writes use.
    const unsigned length = Le16(r, 6);
    const uint8_t id = r[0], kind = r[1], cmd = r[4];
    if (id == 0x02 && kind == 0x06 && cmd == 0x05 && length == 1) {
        currentProfile = r[8];
    } else if (id == 0x02 && kind == 0x06 && cmd == 0x06 && length == 1) {
        effect[currentProfile] = r[8];
    } else if (id == 0x05 && kind == 0x06 && cmd == 0xC9 && length == 0x1B8) {
        auto& table = colourTable[currentProfile];
        table.clear();
        for (std::size_t at = 8; at + 4 <= kLarge; at += 4) {
            if (AllZero(r.data() + at, 4)) break;
            table.push_back({r[at], r[at + 1], r[at + 2], r[at + 3]});
        }
    } else if (id == 0x03 && kind == 0x06 && length == 0x0F) {
        std::array<uint8_t, 15> entry{};
        std::copy_n(r.begin() + 8, 15, entry.begin());
        // A plain key entry drops the key's bound events, and an all-zero entry removes the key
        // itself.
        boundEvents[currentProfile].erase(cmd);
        if (entry == std::array<uint8_t, 15>{}) {
            keyEntries[currentProfile].erase(cmd);
        } else {
            keyEntries[currentProfile][cmd] = entry;
        }
    } else if (id == 0x02 && kind == 0x07 && length == 0x0F && cmd >= 0xB5 && cmd <= 0xC5) {
        pendingRead_ = cmd - 0xB5;
        ++slotReads;
    } else if (id == 0x04 && kind == 0x06 && length == 0xC8 && cmd >= 0xB5 && cmd <= 0xC5) {
        std::size_t end = kLarge;
        while (end > 8 && r[end - 1] == 0) --end;
        // Trailing zeros are trimmed and the length is rounded up to whole three-byte items: a
        // last non-zero byte at 12 gives 5 bytes, rounded to 6, so bytes 8 to 13 are kept.
        end = 8 + (end - 8 + 2) / 3 * 3;
        slots[cmd - 0xB5].assign(r.begin() + 8, r.begin() + static_cast<std::ptrdiff_t>(std::min(end, kLarge)));
    } else if (id == 0x04 && kind == 0x06 && length == 0xD7) {
        std::array<uint8_t, 15> entry{};
        std::copy_n(r.begin() + 8, 15, entry.begin());
        // The event length is 253 minus byte 0x15, wrapped to 8 bits; 0xF1 gives 12 bytes copied
        // from 0x17.
        const std::size_t eventBytes = static_cast<uint8_t>(253 - r[0x15]);
        if (r[0x13] != 0x04 || r[0x14] >= kSlots || 0x17 + eventBytes > kLarge) {
            ++protocolErrors;
            return;
        }
        keyEntries[currentProfile][cmd] = entry;
        boundEvents[currentProfile][cmd].assign(r.begin() + 0x17, r.begin() + 0x17 + static_cast<std::ptrdiff_t>(eventBytes));
    } else {
        ++protocolErrors;
    }
}

void Type2Keyboard::AnswerFeatureReport(std::vector<uint8_t>& answer) {
    KeyboardBehavior::AnswerFeatureReport(answer);
    // Without a pending read the base answer stands; otherwise the payload is zeroed and the
    // slot's bytes are copied in, cut to fit.
    if (!pendingRead_ || answer.size() < 8) return;
    std::fill(answer.begin() + 8, answer.end(), 0);
    const auto& events = slots[static_cast<std::size_t>(*pendingRead_)];
    std::copy_n(events.begin(), std::min(events.size(), answer.size() - 8), answer.begin() + 8);
}

// ---- Output-report family ----

OutputKeyboard::OutputKeyboard(bool receiver)
    : colourTable(kOutputTable, 0), keyTable(kOutputTable, 0), receiver_(receiver) {}

uint32_t OutputKeyboard::LedColour(int li) const {
    // The index is 1-based with three bytes (r, g, b) per slot, so index 2 reads bytes 3 to 5; an
    // index out of range gives 0.
    if (li < 1 || 3 * static_cast<std::size_t>(li) > colourTable.size()) return 0;
    const std::size_t at = 3 * static_cast<std::size_t>(li - 1);
    return Colour(colourTable[at], colourTable[at + 1], colourTable[at + 2]);
}

std::array<uint8_t, 3> OutputKeyboard::KeyEntry(int ki) const {
    if (ki < 1 || 3 * static_cast<std::size_t>(ki) > keyTable.size()) return {};
    const std::size_t at = 3 * static_cast<std::size_t>(ki - 1);
    return {keyTable[at], keyTable[at + 1], keyTable[at + 2]};
}

void OutputKeyboard::Chunk(const std::vector<uint8_t>& r, std::vector<uint8_t>& target, std::size_t capacity) {
    // Byte 4 gives the length and bytes 5 and 6 the offset; the payload from byte 8 must fit in
    // the report and end within capacity.
    const std::size_t length = r[4];
    const std::size_t offset = Le16(r, 5);
    if (length > r.size() - 8 || offset + length > capacity) {
        ++protocolErrors;
        return;
    }
    // The target grows with zeros when a chunk reaches past its end, so chunks may arrive in any
    // order.
    if (target.size() < offset + length) target.resize(offset + length, 0);
    std::copy_n(r.begin() + 8, length, target.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::optional<std::vector<uint8_t>> OutputKeyboard::OnOutputReport(const std::vector<uint8_t>& r) {
    auto answer = KeyboardBehavior::OnOutputReport(r);
    if (r.size() < 64 || r[0] != 0x04) {
        ++protocolErrors;
        return answer;
    }
    // Opening a session drops anything staged by an unfinished session.
    if (r[1] == 0x01 && r[2] == 0x00 && r[3] == 0x01) {
        inSession_ = true;
        stagedMode_.reset();
        stagedColours_.reset();
        stagedKeys_.reset();
        stagedMacros_.reset();
        return answer;
    }
    if (!inSession_) {
        ++protocolErrors;
        return answer;
    }
    if (r[1] == 0x02 && r[2] == 0x00 && r[3] == 0x02) {
        inSession_ = false;
        ++sessions;
        // Closing commits only what was staged, so tables the session did not touch keep their
        // values.
        if (stagedMode_) lightMode = *stagedMode_;
        if (stagedColours_) colourTable = *stagedColours_;
        if (stagedKeys_) keyTable = *stagedKeys_;
        if (stagedMacros_) ApplyMacroStream();
        return answer;
    }
    if (r[3] == 0x06 && r[2] == 0x03) {
        const bool shapeOk = receiver_ ? (r[1] == 0x24 && r[4] == 0x18) : (r[1] == 0x00 && r[4] == 0x38);
        if (!shapeOk || r[0x0A] != 0x04 || r[0x0D] != 0x01 || r[0x0E] != 0xFF || r[0x1C] != 0x01) ++protocolErrors;
        // The mode is staged even when the shape checks fail; those checks only count errors.
        stagedMode_ = r[9];
        return answer;
    }
    if (r[1] != 0 || r[2] != 0) {
        ++protocolErrors;
        return answer;
    }
    switch (r[3]) {
        case 0x0B:
            // The first chunk copies the live table, so a session that writes part of it keeps the
            // rest; the macro stream instead starts empty and is decoded whole at the close.
            if (!stagedColours_) stagedColours_ = colourTable;
            Chunk(r, *stagedColours_, kOutputTable);
            break;
        case 0x09:
            if (!stagedKeys_) stagedKeys_ = keyTable;
            Chunk(r, *stagedKeys_, kOutputTable);
            break;
        case 0x15:
            if (!stagedMacros_) stagedMacros_.emplace();
            Chunk(r, *stagedMacros_, kMacroStreamCapacity);
            break;
        default:
            ++protocolErrors;
    }
    return answer;
}

void OutputKeyboard::ApplyMacroStream() {
    const std::vector<uint8_t>& s = *stagedMacros_;
    // The stream opens with AA 55 and fourteen zero bytes, and the offset directory starts at byte
    // 16.
    if (s.size() < 18 || s[0] != 0xAA || s[1] != 0x55 || !AllZero(s.data() + 2, 14)) {
        ++protocolErrors;
        return;
    }
    const unsigned first = Le16(s, 16);
    if (first < 16 || (first - 16) % 2 != 0) {
        ++protocolErrors;
        return;
    }
    // The first offset also marks where the directory ends: 0x16 gives (22 - 16) / 2 = 3 macros,
    // each holding a count, two unread bytes and then the events.
    const std::size_t d = (first - 16) / 2;
    std::vector<std::vector<Event4>> library;
    for (std::size_t i = 0; i < d; ++i) {
        const std::size_t at = Le16(s, 16 + 2 * i);
        const std::size_t m = Le16(s, at);
        // One overrun rejects the whole stream, and the previous library stays.
        if (at + 4 + 4 * m > s.size()) {
            ++protocolErrors;
            return;
        }
        std::vector<Event4> events(m);
        for (std::size_t e = 0; e < m; ++e) {
            std::copy_n(s.begin() + static_cast<std::ptrdiff_t>(at + 4 + 4 * e), 4, events[e].begin());
        }
        library.push_back(std::move(events));
    }
    macros = std::move(library);
    ++macroLibraries;
}

std::unique_ptr<KeyboardBehavior> MakeProtocolKeyboard(int deviceType) {
    const qx::KeyboardModel* model = FindDeviceType(deviceType);
    // A type that is not in the device table, or one of family None, gets the plain
    // KeyboardBehavior.
    switch (model ? model->family : ProtocolFamily::None) {
        case ProtocolFamily::Feature:
            return std::make_unique<FeatureKeyboard>(model->lightingFrame, model->featureKeyMap.reports);
        case ProtocolFamily::BbAa: return std::make_unique<Type2Keyboard>();
        case ProtocolFamily::OutputReport: return std::make_unique<OutputKeyboard>(model->receiver);
        case ProtocolFamily::None: break;
    }
    return std::make_unique<KeyboardBehavior>();
}

}  // namespace qx::sim
