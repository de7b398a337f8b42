/*
 * Turns built reports into the ordered sequences each keyboard family needs, on top of
 * HidDeviceManager's primitives. Feature sessions send a start command, an announce, the frame,
 * then save and usually end, each command with read-back. Output sequences place table chunks or
 * macro chunks between start and end reports. Receivers get a read after every write and a pause
 * between chunks. All pauses go through the manager's clock so they fall in one order with the
 * manager's own.
 */
#include "device/protocol_sessions.h"

#include <algorithm>

#include "device/device_types.h"
#include "device/output_reports.h"

namespace qx {
namespace {
// Adds one report so that the manager's count / 64 - 1 gives the report count back; e.g. 3 reports
// become 256, and the manager sends 3.
unsigned FrameCount(std::size_t reports) { return static_cast<unsigned>((reports + 1) * kFeatureFrameReport); }

// A frame goes out as whole 64-byte reports. One without any would reach the manager with a count
// of 64 and be taken for a command, so it is not sent at all.
void SendFrame(HidDeviceManager& manager, int index, const std::vector<uint8_t>& frame) {
    // Integer division drops any tail shorter than a whole report.
    const std::size_t reports = frame.size() / kFeatureFrameReport;
    if (reports == 0) return;
    manager.SendFeatureFrame(frame, FrameCount(reports), index, true);
}

void Write(HidDeviceManager& manager, int index, int deviceType, OutputReport report) {
    if (IsReceiver(deviceType)) {
        // Receivers wait up to 100 ms for an answer after each write; other keyboards get a plain
        // write.
        manager.WriteReportAndRead(report, index);
    } else {
        manager.WriteReport(report, index);
    }
}

void Pause(HidDeviceManager& manager, unsigned ms) { manager.Clock().Pause(ms); }

// The receiver takes a whole table as sixteen 24-byte chunks, each after a pause.
void WriteReceiverTable(HidDeviceManager& manager, int index, uint8_t kind, const std::vector<uint8_t>& table) {
    Pause(manager, kOutputChunkPauseMs);
    // 16 chunks of 24 bytes cover table offsets 0 to 383.
    for (unsigned i = 0; i < 16; ++i) {
        OutputReport chunk = BuildOutputChunk(kind, 0x18, 24 * i, table, 24);
        manager.WriteReportAndRead(chunk, index);
        Pause(manager, kOutputChunkPauseMs);
    }
}
}  // namespace

void SendFeatureCommand(HidDeviceManager& manager, int index, const FeatureCommand& command) {
    // A count of 65 takes the manager's single-command path with read-back.
    manager.SendFeatureFrame(command, static_cast<unsigned>(kFeatureReportSize), index, true);
}

void SendFeatureFrameSession(HidDeviceManager& manager, int index, const FeatureCommand& announce,
                             const std::vector<uint8_t>& frame) {
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureStart));
    SendFeatureCommand(manager, index, announce);
    SendFrame(manager, index, frame);
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureSave));
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureEnd));
}

void SendType3ModeSession(HidDeviceManager& manager, int index, int profile, uint8_t mode) {
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureStart));
    SendFeatureCommand(manager, index,
                       MakeFeatureCommand(kFeatureAnnounceLighting, static_cast<uint8_t>(profile), kType3ModeReports));
    // The mode report goes on the command path without read-back.
    manager.SendFeatureFrame(BuildType3ModeReport(mode), static_cast<unsigned>(kFeatureReportSize), index, false);
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureSave));
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureEnd));
}

void SendFeatureMacroSession(HidDeviceManager& manager, int index, const std::vector<uint8_t>& frame) {
    const std::size_t reports = frame.size() / kFeatureFrameReport;
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureMacroStart));
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureAnnounceMacros, 0, static_cast<uint8_t>(reports)));
    Pause(manager, kMacroUploadPauseMs);
    SendFrame(manager, index, frame);
    Pause(manager, kMacroUploadPauseMs);
    // This session closes with save alone; no end command follows.
    SendFeatureCommand(manager, index, MakeFeatureCommand(kFeatureSave));
}

void SendOutputLightMode(HidDeviceManager& manager, int index, int deviceType, uint8_t mode) {
    if (IsReceiver(deviceType)) {
        // The receiver path spaces its three reports with pauses; other keyboards get them back to
        // back.
        manager.Clock().RequestTimerResolution(1);
        Write(manager, index, deviceType, BuildOutputStart());
        Pause(manager, kOutputChunkPauseMs);
        Write(manager, index, deviceType, BuildOutputLightEffect(deviceType, mode));
        Pause(manager, kOutputChunkPauseMs);
        Write(manager, index, deviceType, BuildOutputEnd());
        return;
    }
    Write(manager, index, deviceType, BuildOutputStart());
    Write(manager, index, deviceType, BuildOutputLightEffect(deviceType, mode));
    Write(manager, index, deviceType, BuildOutputEnd());
}

void SendOutputColourTable(HidDeviceManager& manager, int index, int deviceType, const std::vector<uint8_t>& table) {
    if (IsReceiver(deviceType)) manager.Clock().RequestTimerResolution(1);
    Write(manager, index, deviceType, BuildOutputStart());
    if (IsReceiver(deviceType)) {
        WriteReceiverTable(manager, index, kOutputColourChunk, table);
    } else {
        for (unsigned i = 0; i < 7; ++i) {
            // Six chunks of 0x38 (56) and a last one of 0x30 (48) cover 6*56+48 = 384 table bytes.
            const uint8_t length = i < 6 ? 0x38 : 0x30;
            Write(manager, index, deviceType, BuildOutputChunk(kOutputColourChunk, length, 56 * i, table, 56));
            Pause(manager, kOutputChunkPauseMs);
        }
    }
    Write(manager, index, deviceType, BuildOutputEnd());
}

void SendOutputKeyTable(HidDeviceManager& manager, int index, int deviceType, const std::vector<uint8_t>& table) {
    Write(manager, index, deviceType, BuildOutputStart());
    if (IsReceiver(deviceType)) {
        WriteReceiverTable(manager, index, kOutputKeyMapChunk, table);
    } else {
        for (unsigned i = 0; i < 6; ++i) {
            Write(manager, index, deviceType, BuildOutputChunk(kOutputKeyMapChunk, 0x38, 56 * i, table, 56));
            Pause(manager, kOutputChunkPauseMs);
        }
        // The seventh chunk is the fixed default key-map chunk, not a slice of table.
        Write(manager, index, deviceType, BuildType5FixedKeyMapChunk());
    }
    Write(manager, index, deviceType, BuildOutputEnd());
}

void SendOutputMacroStream(HidDeviceManager& manager, int index, int deviceType, const std::vector<uint8_t>& stream) {
    // Every report of the macro upload waits for an answer, on both types.
    auto writeAndRead = [&](OutputReport report) { manager.WriteReportAndRead(report, index); };
    writeAndRead(BuildOutputStart());
    if (IsReceiver(deviceType)) Pause(manager, kOutputChunkPauseMs);
    const std::size_t chunk = OutputChunkSize(deviceType);
    // The loop runs while offset <= size, so a stream whose size is a multiple of chunk ends with
    // a zero-length chunk. E.g. 112 bytes with chunk 56 sends offsets 0, 56 and 112. An empty
    // stream sends one empty chunk.
    for (std::size_t offset = 0; offset <= stream.size(); offset += chunk) {
        const std::size_t length = std::min(stream.size() - offset, chunk);
        writeAndRead(BuildOutputChunk(kOutputMacroChunk, static_cast<uint8_t>(length), static_cast<unsigned>(offset),
                                      stream, length));
        if (IsReceiver(deviceType)) Pause(manager, kOutputChunkPauseMs);
    }
    // This closing pause happens on both types, before the end report.
    Pause(manager, kOutputChunkPauseMs);
    writeAndRead(BuildOutputEnd());
}

}  // namespace qx
