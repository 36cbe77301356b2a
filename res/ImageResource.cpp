#include "res/ImageResource.h"

#include "res/AppIdentity.h"
#include "res/Resource.h"

#include <string>

EmbeddedFile FindBitmapResource(int id)
{
    return id == IDR_MAIN_FRAME ? FindEmbeddedFile("toolbar.bmp") : EmbeddedFile{};
}

namespace {

template <std::size_t N> std::vector<EmbeddedFile> IconFiles(const std::string& stem, const int (&sizes)[N])
{
    std::vector<EmbeddedFile> files;
    for (const int size : sizes)
        files.push_back(FindEmbeddedFile((stem + std::to_string(size) + ".png").c_str()));
    return files;
}

}  // namespace

std::vector<EmbeddedFile> FindIconResource(int id)
{
    if (id == IDR_MAIN_FRAME)
        return IconFiles("orvante-", kAppIconSizes);
    if (id == IDR_BROWSER_DOC)
        return IconFiles("orvante-document-", kDocumentIconSizes);
    return {};
}
