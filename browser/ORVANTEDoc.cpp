/*
 * Registers the document class for run-time creation; new documents get the base behaviour.
 */
#include "browser/ORVANTEDoc.h"

wxIMPLEMENT_DYNAMIC_CLASS(CORVANTEDoc, CDocument);

bool CORVANTEDoc::OnNewDocument() { return CDocument::OnNewDocument(); }
