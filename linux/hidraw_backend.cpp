/*
 * Lists every HID interface through hidapi as plain records, keeps only the nodes that the Linux
 * vendor-interface match accepts, and gives those to the device manager as vendor interfaces.
 * Opening a node checks its permission first, so that a refused node is remembered for DeniedNode.
 */
#include "linux/hidraw_backend.h"

#include <hidapi.h>
#include <unistd.h>

#include <cerrno>

#include "device/hid_device_manager.h"

namespace qx::linux_cli {

std::vector<HidrawRecord> HidrawBackend::EnumerateRecords() {
    std::vector<HidrawRecord> records;
    // With vendor and product 0, hid_enumerate lists all devices. Each record copies its fields,
    // so the records outlive the list that is freed below.
    hid_device_info* list = hid_enumerate(0, 0);
    for (hid_device_info* it = list; it != nullptr; it = it->next) {
        HidrawRecord record;
        // A null path leaves the path empty, and the match skips such records.
        if (it->path) record.path = it->path;
        record.vendorId = it->vendor_id;
        record.productId = it->product_id;
        record.interfaceNumber = it->interface_number;
        record.usagePage = it->usage_page;
        record.usage = it->usage;
        records.push_back(std::move(record));
    }
    hid_free_enumeration(list);
    return records;
}

std::vector<HidInterfaceInfo> HidrawBackend::EnumerateAll() {
    std::vector<HidInterfaceInfo> listed;
    for (const VendorInterface& vendor : MatchVendorInterfaces(EnumerateRecords())) {
        HidInterfaceInfo info;
        info.path = vendor.record.path;
        info.vendorInterface = true;
        info.vendorId = vendor.record.vendorId;
        info.productId = vendor.record.productId;
        listed.push_back(std::move(info));
    }
    return listed;
}

HidHandle HidrawBackend::OpenPath(const std::string& node) {
    // hidapi only says that the open failed; the command tells a missing udev rule apart.
    if (::access(node.c_str(), R_OK | W_OK) != 0 && errno == EACCES) {
        deniedNode_ = node;
        return nullptr;
    }
    return HidapiBackend::OpenPath(node);
}

}  // namespace qx::linux_cli
