#include "res/ImageResource.h"

#include "res/Resource.h"

EmbeddedFile FindBitmapResource(int id)
{
    return id == IDR_MAIN_FRAME ? FindEmbeddedFile("toolbar.bmp") : EmbeddedFile{};
}

std::vector<EmbeddedFile> FindIconResource(int id)
{
    std::vector<const char*> names;
    if (id == IDR_MAIN_FRAME)
        names = {"orvante-16.png", "orvante-24.png", "orvante-32.png", "orvante-48.png", "orvante-256.png"};
    else if (id == IDR_BROWSER_DOC)
        names = {"orvante-document-16.png", "orvante-document-32.png"};
    std::vector<EmbeddedFile> files;
    for (const char* name : names)
        files.push_back(FindEmbeddedFile(name));
    return files;
}
