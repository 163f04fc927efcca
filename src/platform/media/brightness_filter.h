// The optional brightness filter: a gamma curve, which brightens or darkens the mid-tones without
// clipping the highlights.
#pragma once
#include "platform/media/element_filter.h"
#include "platform/media/filter_parameters.h"

#include <memory>

namespace korvi::media {

class BrightnessFilter final : public ElementFilter, public IBrightnessFilterParameters {
public:
    static std::shared_ptr<BrightnessFilter> Create();  // null when gamma is missing

    HRESULT PutParam(UINT id, int value) override;

private:
    using ElementFilter::ElementFilter;
    GstElement* gamma_ = nullptr;
};

}  // namespace korvi::media
