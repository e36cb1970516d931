// A generated ACIP text of a given size, written to a temporary file, for the
// benchmarks that read whole volumes.
#pragma once

#include <cstdio>
#include <string>
#include <wx/filename.h>
#include <wx/string.h>

namespace nvtBench {

// A page of ACIP text with the usual furniture: folio markers, comments,
// section marks and ordinary line ends.
inline const char* const kSample =
    "@001B [TITLE PAGE] *,,BCOM LDAN 'DAS MA SHES RAB KYI PHA ROL TU PHYIN PA'I SNYING PO,\n"
    "RGYA GAR SKAD DU, BHA GA BA TI PRADZNYA PA RA MI TA HRI DA YA, BOD SKAD DU,\n"
    "'DI SKAD BDAG GIS THOS PA'I DUS GCIG NA, BCOM LDAN 'DAS RGYAL PO'I KHAB NA BYA RGOD\n"
    "PHUNG PO'I RI LA DGE SLONG GI DGE 'DUN CHEN PO DANG, BYANG CHUB SEMS DPA'I DGE 'DUN\n"
    "CHEN PO DANG THABS GCIG TU BZHUGS TE, DE'I TSHE BCOM LDAN 'DAS ZAB MO SNANG BA ZHES\n"
    "BYA BA'I CHOS KYI RNAM GRANGS KYI TING NGE 'DZIN LA SNYOMS PAR ZHUGS SO, @002A\n"
    "YANG DE'I TSHE BYANG CHUB SEMS DPA' SEMS DPA' CHEN PO 'PHAGS PA SPYAN RAS GZIGS DBANG\n"
    "PHYUG SHES RAB KYI PHA ROL TU PHYIN PA ZAB MO'I SPYOD PA NYID LA RNAM PAR BLTA ZHING,\n"
    "PHUNG PO LNGA PO DE DAG LA YANG RANG BZHIN GYIS STONG PAR RNAM PAR BLTA'O, [NOTE: 12]\n"
    "*DE NAS SANGS RGYAS KYI MTHUS, TSHE DANG LDAN PA SHA RI'I BU DANG 1234 BRGYAD GSUM,\n";

inline wxString makeText(size_t bytes) {
  const wxString name = wxFileName::CreateTempFileName("nvt-acip");
  std::string page(kSample);
  FILE* f = std::fopen(name.fn_str(), "wb");
  if (!f) return wxString();
  for (size_t written = 0; written < bytes; written += page.size())
    std::fwrite(page.data(), 1, page.size(), f);
  std::fclose(f);
  return name;
}

}  // namespace nvtBench
