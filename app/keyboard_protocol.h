#pragma once
// What the three protocol families do differently when the controller sends: one object per
// family, chosen through the current model's record. The controller holds the state and the
// sending operations; a family decides which of them run, and the record's few per-model flags
// decide the rest.
#include "device/device_types.h"
#include "storage/config_database.h"

namespace qx {

class QxKBController;

class KeyboardProtocol {
public:
    virtual ~KeyboardProtocol() = default;
    // Before anything of a profile is sent again: a keyboard that keeps a key map per profile is
    // told which one is current.
    virtual void SelectProfile(QxKBController&, int /*profile*/) const {}
    // The current profile's complete key map, after its tips were shown.
    virtual void SendKeyMap(QxKBController&) const {}
    // One key was given a new function (already stored).
    virtual void SendKeyFunction(QxKBController& controller, const KeyMacroRow&) const { SendKeyMap(controller); }
    // The current light mode; called only while a keyboard is connected.
    virtual void SendLightMode(QxKBController&) const {}
    // New key colours were stored for the current profile.
    virtual void SendKeyColours(QxKBController&) const {}
    // The keyboard's own reset, made while the stored functions still say which keys it holds.
    virtual void ResetKeyboard(QxKBController&) const {}
    // The stored settings back to their defaults, inside the caller's batch: every profile of a
    // keyboard that holds them all, else the current one.
    virtual void ResetStoredSettings(QxKBController& controller) const;
};

// The family's implementation; None has one that sends nothing.
const KeyboardProtocol& ProtocolFor(ProtocolFamily family);

}  // namespace qx
