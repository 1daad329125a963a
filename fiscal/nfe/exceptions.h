#pragma once
// Error of the NF-e services and document list.

#include <fiscal/dfe/exceptions.h>

namespace fiscal::nfe {

class EOrviNFeException : public dfe::EOrviDFeException {
 public:
  explicit EOrviNFeException(const std::string& msg) : dfe::EOrviDFeException(msg) {}
};

}  // namespace fiscal::nfe
