// A filter of the graph stand-in: GStreamer elements in one bin, whose ghost pads are its pins.
// UI thread only, except where a subclass says otherwise.
#pragma once
#include "platform/media/filter_interfaces.h"

#include <gst/gst.h>
#include <memory>
#include <string>
#include <type_traits>
#include <vector>

namespace korvi::media {

class ElementFilter;
class FilterGraph;
struct GraphEvents;

class Pin final : public IPin {
public:
    Pin(ElementFilter* owner, GstPad* pad, PIN_DIRECTION direction);
    ~Pin() override;
    Pin(const Pin&) = delete;
    Pin& operator=(const Pin&) = delete;

    HRESULT QueryDirection(PIN_DIRECTION* direction) override;
    HRESULT ConnectedTo(std::shared_ptr<IPin>* pin) override;

    ElementFilter* owner() const { return owner_; }  // valid while the filter lives
    GstPad* pad() const { return pad_; }
    PIN_DIRECTION direction() const { return direction_; }
    std::shared_ptr<Pin> peer() const { return peer_.lock(); }
    void SetPeer(const std::shared_ptr<Pin>& peer) { peer_ = peer; }

private:
    ElementFilter* owner_;
    GstPad* pad_;
    PIN_DIRECTION direction_;
    std::weak_ptr<Pin> peer_;
};

class ElementFilter : public IBaseFilter {
public:
    ~ElementFilter() override;
    ElementFilter(const ElementFilter&) = delete;
    ElementFilter& operator=(const ElementFilter&) = delete;

    HRESULT EnumPins(std::shared_ptr<IEnumPins>* pins) override;
    HRESULT Stop() override;

    GstElement* bin() const { return bin_; }
    const std::vector<std::shared_ptr<Pin>>& pins() const { return pins_; }
    FilterGraph* graph() const { return graph_; }
    void SetGraph(FilterGraph* graph) { graph_ = graph; }

    // Called once this filter's input is linked to `upstream`. A filter that must read the stream
    // before it knows its outputs (a splitter) does so here; the others have nothing to do.
    virtual HRESULT OnInputConnected(ElementFilter& upstream, const std::shared_ptr<GraphEvents>& events);
    // Called once every element of the graph has left READY: data held back may flow now.
    virtual void OnGraphStarted() {}

protected:
    explicit ElementFilter(const std::string& name);
    // Adds the elements to the bin and links them in order. False when one is missing or the
    // chain does not link; the filter is then unusable.
    bool AddChain(const std::vector<GstElement*>& elements);
    std::shared_ptr<Pin> ExposePin(GstPad* target, PIN_DIRECTION direction, const char* name);
    // Takes the bin to NULL, which ends its streaming threads. Subclasses whose streaming callbacks
    // use their own members call it first in their destructor.
    void StopStreaming();

    GstElement* bin_;
    std::vector<std::shared_ptr<Pin>> pins_;

private:
    FilterGraph* graph_ = nullptr;
};

// A filter that is just a chain of elements (the colour space converter, inserted decoders).
class ChainFilter final : public ElementFilter {
public:
    // Null when an element is missing or the chain does not link.
    static std::shared_ptr<ChainFilter> Create(const std::string& name, const std::vector<GstElement*>& elements);

private:
    using ElementFilter::ElementFilter;
};

// Null when the factory is not installed.
GstElement* MakeElement(const char* factory);

// Snapshot enumerators over our objects.
template <class Interface, class Item>
class SnapshotEnum final : public std::conditional_t<std::is_same_v<Interface, IPin>, IEnumPins, IEnumFilters> {
public:
    explicit SnapshotEnum(std::vector<std::shared_ptr<Item>> items) : items_(std::move(items)) {}
    HRESULT Next(std::shared_ptr<Interface>* item) override
    {
        if (!item)
            return E_POINTER;
        if (next_ >= items_.size())
            return S_FALSE;
        *item = items_[next_++];
        return S_OK;
    }

private:
    std::vector<std::shared_ptr<Item>> items_;
    std::size_t next_ = 0;
};

}  // namespace korvi::media
