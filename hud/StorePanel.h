#pragma once
// The coin store and the diamond store as the bars know them: panels the top bar opens and the spin meter
// flies its chest to. The stores stand above the bars and register themselves here when they wake.
class Component;

class StorePanel {
public:
    virtual ~StorePanel() = default;
    virtual void ShowPanel(bool isTrue) = 0;

    static inline StorePanel* coinStore = nullptr;
    static inline StorePanel* diamondStore = nullptr;
    // The store's own object (its position, its panel).
    Component* AsComponent();
};
