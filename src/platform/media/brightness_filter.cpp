// The brightness filter and its parameter interface.
#include "platform/media/brightness_filter.h"

#include "platform/media/filter_graph.h"

#include <algorithm>
#include <cmath>

namespace korvi::media {

std::shared_ptr<BrightnessFilter> BrightnessFilter::Create()
{
    std::shared_ptr<BrightnessFilter> filter(new BrightnessFilter("Lumetra Brightness 1"));
    filter->gamma_ = MakeElement("gamma");
    if (!filter->AddChain({filter->gamma_}))
        return nullptr;
    GstPad* input = gst_element_get_static_pad(filter->gamma_, "sink");
    GstPad* output = gst_element_get_static_pad(filter->gamma_, "src");
    // Short-circuits: when the input ghost pad fails, no output pin is made and the filter is
    // discarded.
    const bool exposed =
        filter->ExposePin(input, PINDIR_INPUT, "In") && filter->ExposePin(output, PINDIR_OUTPUT, "Out");
    gst_object_unref(input);
    gst_object_unref(output);
    return exposed ? filter : nullptr;
}

HRESULT BrightnessFilter::PutParam(UINT id, int value)
{
    if (id != kBrightnessFilterLevel)
        return E_INVALIDARG;
    // The highest level doubles the gamma (brighter), the lowest halves it.
    const double level = std::clamp(value, kBrightnessFilterMinLevel, kBrightnessFilterMaxLevel);
    // level is a double, so the exponent is fractional: level 0 leaves gamma at 2^0 = 1, and half
    // the maximum gives 2^0.5 ≈ 1.41. Out-of-range values are clamped first.
    g_object_set(gamma_, "gamma", std::pow(2.0, level / kBrightnessFilterMaxLevel), nullptr);
    // In a graph, a paused or stopped picture is sought again so the held frame shows the new
    // gamma; outside a graph only the property changes.
    if (graph())
        graph()->RefreshPausedPicture();
    return S_OK;
}

}  // namespace korvi::media
