#pragma once
// The plain-HTTP loopback server the lookup tests answer from, and the
// message of what a call raised.

#include <platform/net/tests/soap_test_server.h>

#include <exception>
#include <string>

namespace fiscal::lookups::testing {

inline platform::net::testing::SoapTestServer::Options HttpSimples() {
  platform::net::testing::SoapTestServer::Options o;
  o.tls = false;
  o.requireClientCert = false;
  return o;
}

template <class F>
std::string Erro(F f) {
  try {
    f();
  } catch (const std::exception& e) {
    return e.what();
  }
  return "(no exception)";
}

}  // namespace fiscal::lookups::testing
