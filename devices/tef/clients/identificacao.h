#pragma once
// What the dial client with distinct copies and the PayGo file client share:
// the identification fields of a request and the separate receipt copies of
// a response.
#include <string>

#include "devices/tef/tefresp.h"

namespace devices::tef {

class TOrviTEFDIdentificacao;

namespace detail {

// 733 (version), 735, 736, 738, 716 and 706 (capabilities), in this order.
void GravarIdentificacao(TOrviTEFDReq& req, const TOrviTEFDIdentificacao& id, const std::string& versao,
                         int capacidades);
// 717-000 "YYMMDDhhnnss" of the transaction referred to, when 022-000 is set
// and the header is one of CRT, CHQ, ADM, CNC, CNF, NCN.
void GravarDataHoraReferencia(TOrviTEFDReq& req);
// Receipt copies from 710..715 and 737, card and instalment kinds (731,
// 732), confirmation (729), after the common parser ran.
void LerViasDiferenciadas(TOrviTEFDRespTXT& r);
// 707, 708, 709, 727: amounts of the response; true when the line was one of them.
bool LerValoresAdicionais(TOrviTEFResp& r, const TOrviTEFLinha& linha);

}  // namespace detail
}  // namespace devices::tef
