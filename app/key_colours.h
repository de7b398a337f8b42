#pragma once
// The custom colours of the loaded layout's keys and the keys the next colour goes to.
#include <cstdint>
#include <vector>

namespace qx {

// A key of the layout with the colour it was given (COLORREF, 0 for none).
struct KeyItemColour {
    uint32_t keyValue = 0;
    uint32_t color = 0;
    friend bool operator==(const KeyItemColour&, const KeyItemColour&) = default;
};

// Keys are items in the order the layout added them; two items may carry the same key value.
class KeyColours {
public:
    // A new layout: no keys, nothing selected.
    void Clear();
    void AddKey(uint32_t keyValue);
    // Every key back to no colour.
    void ClearColours();
    // Every key with a colour in `stored` (key value, colour) gets it; the others get none.
    void SetColours(const std::vector<KeyItemColour>& stored);
    // The selection by item index, as the keyboard view shows it; indexes outside the layout
    // are left out.
    void SelectItems(const std::vector<int>& items);
    // The selection by key value: every item carrying one of the values.
    void SelectKeys(const std::vector<uint32_t>& keyValues);
    // Gives colour to every selected key.
    void PaintSelection(uint32_t colour);

    const std::vector<KeyItemColour>& Items() const { return items_; }
    const std::vector<int>& Selection() const { return selected_; }

private:
    std::vector<KeyItemColour> items_;
    std::vector<int> selected_;
};

}  // namespace qx
