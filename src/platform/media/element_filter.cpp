// Filters as bins of GStreamer elements, and their pins as the bins' ghost pads.
#include "platform/media/element_filter.h"

namespace korvi::media {

// Takes its own reference to the pad, dropped in the destructor, so the pad outlives the bin's
// hold on it while the Pin exists.
Pin::Pin(ElementFilter* owner, GstPad* pad, PIN_DIRECTION direction)
    : owner_(owner), pad_(GST_PAD(gst_object_ref(pad))), direction_(direction)
{
}

Pin::~Pin() { gst_object_unref(pad_); }

HRESULT Pin::QueryDirection(PIN_DIRECTION* direction)
{
    if (!direction)
        return E_POINTER;
    *direction = direction_;
    return S_OK;
}

// peer_ is weak: a peer already destroyed reads as VFW_E_NOT_CONNECTED and is not kept alive here.
HRESULT Pin::ConnectedTo(std::shared_ptr<IPin>* pin)
{
    if (!pin)
        return E_POINTER;
    *pin = peer_.lock();
    return *pin ? S_OK : VFW_E_NOT_CONNECTED;
}

// Sinks the new bin's floating reference, so the filter owns the one reference that the destructor
// releases.
ElementFilter::ElementFilter(const std::string& name)
    : bin_(GST_ELEMENT(gst_object_ref_sink(gst_bin_new(name.c_str()))))
{
}

ElementFilter::~ElementFilter()
{
    // The bin reaches NULL, ending its streaming threads, before the pins and the bin reference
    // are dropped.
    StopStreaming();
    pins_.clear();
    gst_object_unref(bin_);
}

HRESULT ElementFilter::EnumPins(std::shared_ptr<IEnumPins>* pins)
{
    if (!pins)
        return E_POINTER;
    *pins = std::make_shared<SnapshotEnum<IPin, Pin>>(pins_);
    return S_OK;
}

HRESULT ElementFilter::Stop()
{
    // Only meaningful outside a running graph; the graph stops its filters itself.
    return gst_element_set_state(bin_, GST_STATE_READY) == GST_STATE_CHANGE_FAILURE ? E_FAIL : S_OK;
}

HRESULT ElementFilter::OnInputConnected(ElementFilter&, const std::shared_ptr<GraphEvents>&) { return S_OK; }

bool ElementFilter::AddChain(const std::vector<GstElement*>& elements)
{
    bool complete = true;
    // Every present element joins the bin even when another is missing, so the bin owns and frees
    // them all; linking is then skipped.
    for (GstElement* element : elements) {
        if (element)
            gst_bin_add(GST_BIN(bin_), element);  // the bin takes the floating reference
        else
            complete = false;
    }
    if (!complete)
        return false;
    // Links neighbours only: {a, b, c} links a to b, then b to c; a single element needs no link.
    for (std::size_t i = 1; i < elements.size(); ++i) {
        if (!gst_element_link(elements[i - 1], elements[i]))
            return false;
    }
    return true;
}

std::shared_ptr<Pin> ElementFilter::ExposePin(GstPad* target, PIN_DIRECTION direction, const char* name)
{
    GstPad* ghost = gst_ghost_pad_new(name, target);
    if (!ghost)
        return nullptr;
    GstState state = GST_STATE_NULL;
    gst_element_get_state(bin_, &state, nullptr, 0);
    // A ghost pad added to a bin already PAUSED or PLAYING is not activated for it, and would
    // refuse data.
    if (state >= GST_STATE_PAUSED)
        gst_pad_set_active(ghost, TRUE);
    if (!gst_element_add_pad(bin_, ghost))
        return nullptr;
    auto pin = std::make_shared<Pin>(this, ghost, direction);
    pins_.push_back(pin);
    return pin;
}

void ElementFilter::StopStreaming() { gst_element_set_state(bin_, GST_STATE_NULL); }

std::shared_ptr<ChainFilter> ChainFilter::Create(const std::string& name, const std::vector<GstElement*>& elements)
{
    std::shared_ptr<ChainFilter> filter(new ChainFilter(name));
    // An empty list is rejected before front() and back() are read.
    if (elements.empty() || !filter->AddChain(elements))
        return nullptr;
    GstPad* input = gst_element_get_static_pad(elements.front(), "sink");
    GstPad* output = gst_element_get_static_pad(elements.back(), "src");
    const bool exposed = input && output && filter->ExposePin(input, PINDIR_INPUT, "In") &&
                         filter->ExposePin(output, PINDIR_OUTPUT, "Out");
    if (input)
        gst_object_unref(input);
    if (output)
        gst_object_unref(output);
    return exposed ? filter : nullptr;
}

GstElement* MakeElement(const char* factory) { return gst_element_factory_make(factory, nullptr); }

}  // namespace korvi::media
