// The file source filter.
#include "platform/media/file_source_filter.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>

namespace korvi::media {

std::shared_ptr<FileSourceFilter> FileSourceFilter::Create()
{
    std::shared_ptr<FileSourceFilter> filter(new FileSourceFilter("File Source"));
    filter->source_ = MakeElement("filesrc");
    if (!filter->AddChain({filter->source_}))
        return nullptr;
    GstPad* output = gst_element_get_static_pad(filter->source_, "src");
    const bool exposed = filter->ExposePin(output, PINDIR_OUTPUT, "Output") != nullptr;
    gst_object_unref(output);
    return exposed ? filter : nullptr;
}

HRESULT FileSourceFilter::Load(const std::string& path, const void* mediaType)
{
    if (mediaType)
        return E_INVALIDARG;
    if (path.empty())
        return E_POINTER;
    // Without O_NONBLOCK opening a FIFO waits for a writer, forever; only a regular file is a
    // recording, and a device or socket never ends.
    const int fd = open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno == ENOENT || errno == ENOTDIR ? HRESULT_FILE_NOT_FOUND : errno == EACCES ? E_ACCESSDENIED : E_FAIL;
    struct stat info {};
    const bool readable = fstat(fd, &info) == 0 && S_ISREG(info.st_mode);
    close(fd);
    if (!readable)
        return E_FAIL;
    g_object_set(source_, "location", path.c_str(), nullptr);
    return S_OK;
}

}  // namespace korvi::media
