/*
 * Turns a toolbar or icon identifier into its embedded image files by composing each file name and
 * looking it up.
 */
#include "res/ImageResource.h"

#include "res/AppIdentity.h"
#include "res/Resource.h"

#include <string>

namespace {

// The main toolbar's buttons in the order of its resource: res/images/toolbar-<name>.svg.
constexpr const char* kMainToolbarImages[] = {"new", "open", "save", "cut", "copy", "paste", "print", "about"};

// Keeps the order of `sizes`, so that array must ascend for the images to come smallest first.
// Stem "orvante-" with size 16 would give orvante-16.png.
template <std::size_t N> std::vector<EmbeddedFile> IconFiles(const std::string& stem, const int (&sizes)[N])
{
    std::vector<EmbeddedFile> files;
    for (const int size : sizes)
        files.push_back(FindEmbeddedFile((stem + std::to_string(size) + ".png").c_str()));
    return files;
}

}  // namespace

std::vector<EmbeddedFile> FindToolbarImages(int id)
{
    if (id != IDR_MAIN_FRAME)
        return {};
    // A file that is not found still takes its place as an empty entry, so the later images stay
    // matched to their buttons.
    std::vector<EmbeddedFile> files;
    for (const char* name : kMainToolbarImages)
        files.push_back(FindEmbeddedFile(("toolbar-" + std::string(name) + ".svg").c_str()));
    return files;
}

std::vector<EmbeddedFile> FindIconResource(int id)
{
    if (id == IDR_MAIN_FRAME)
        return IconFiles("orvante-", kAppIconSizes);
    if (id == IDR_BROWSER_DOC)
        return IconFiles("orvante-document-", kDocumentIconSizes);
    return {};
}
