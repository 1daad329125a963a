#pragma once
// TMDFeXmlReader: the XML of one MDF-e (root MDFe, or mdfeProc/MDFeProc with
// its protocol) back into a TMDFe. It copies values and checks no rule;
// lists it reaches are emptied first, groups the XML lacks keep their values.
#include "mdfe.h"

#include <fiscal/dfe/xmlreader.h>

namespace fiscal::mdfe {

class TMDFeXmlReader : public dfe::TOrviXmlReader {
 public:
  explicit TMDFeXmlReader(TMDFe* mdfe) : MDFe(mdfe) {}
  TMDFe* MDFe;  // not owned
  // True whenever it returns; every failure raises.
  bool LerXml() override;
};

}  // namespace fiscal::mdfe
