#include "linux/hidraw_match.h"

#include <algorithm>

#include "device/device_types.h"

namespace qx::linux_cli {
namespace {

constexpr uint16_t kFirstVendorPage = 0xFF00;
// Windows makes one device per top-level collection and numbers them colNN in the order of the
// interface's report descriptor; hidraw makes one node per USB interface and hidapi reports each
// top-level collection of it as a record with that node's path. So "mi_NN&colMM" is interface NN,
// and any record of that interface leads to the right node; the collection check only makes sure
// the node really is the keyboard's vendor channel and not a keyboard with another descriptor.
std::vector<VendorInterfaceRule> RulesFromTable() {
    std::vector<VendorInterfaceRule> rules;
    for (const KeyboardModel& model : SupportedKeyboardTable()) {
        const HidrawInterface& i = model.hidraw;
        rules.push_back({model.deviceType, static_cast<uint16_t>(model.vendorId), static_cast<uint16_t>(model.productId),
                         i.interfaceNumber, i.vendorDefinedPage, i.usagePage, i.usage});
    }
    return rules;
}

bool Matches(const VendorInterfaceRule& rule, const HidrawRecord& record) {
    if (record.vendorId != rule.vendorId || record.productId != rule.productId) return false;
    if (record.interfaceNumber != rule.interfaceNumber) return false;
    if (rule.vendorDefinedPage) return record.usagePage >= kFirstVendorPage;
    return record.usagePage == rule.usagePage && record.usage == rule.usage;
}

}  // namespace

const std::vector<VendorInterfaceRule>& VendorInterfaceRules() {
    static const std::vector<VendorInterfaceRule> rules = RulesFromTable();
    return rules;
}

std::vector<VendorInterface> MatchVendorInterfaces(const std::vector<HidrawRecord>& records) {
    std::vector<VendorInterface> found;
    for (const HidrawRecord& record : records) {
        if (record.path.empty()) continue;
        const bool listed = std::any_of(found.begin(), found.end(),
                                        [&](const VendorInterface& v) { return v.record.path == record.path; });
        if (listed) continue;
        for (const VendorInterfaceRule& rule : VendorInterfaceRules()) {
            if (!Matches(rule, record)) continue;
            found.push_back({rule.deviceType, record});
            break;
        }
    }
    return found;
}

}  // namespace qx::linux_cli
