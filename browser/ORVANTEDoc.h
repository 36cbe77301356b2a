#pragma once

#include "docview/Document.h"

/// The one document type. It holds nothing: its view does the work, and saving it writes an
/// empty file.
class CORVANTEDoc : public CDocument {
public:
    bool OnNewDocument() override;

private:
    wxDECLARE_DYNAMIC_CLASS(CORVANTEDoc);
};
