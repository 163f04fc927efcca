// The file source: filesrc, loaded with a path as the system's source filter is.
#pragma once
#include "platform/media/element_filter.h"

#include <memory>

namespace korvi::media {

class FileSourceFilter final : public ElementFilter, public IFileSourceFilter {
public:
    static std::shared_ptr<FileSourceFilter> Create();  // null when filesrc is missing

    // Fails (nothing loaded) when the file does not exist, is a folder or cannot be read.
    HRESULT Load(const std::string& path, const void* mediaType) override;

private:
    using ElementFilter::ElementFilter;
    GstElement* source_ = nullptr;
};

}  // namespace korvi::media
