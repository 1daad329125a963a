#include "boleto/configuracoes.h"

#include <platform/util/text.h>

#include "boleto/boleto.h"
#include "boleto/pix/brcode.h"

namespace boleto {

namespace util = platform::util;

void TOrviArquivos::Assign(const TOrviArquivos& s) {
    LogNivel = s.LogNivel;
    PathGravarRegistro = s.PathGravarRegistro;
    NomeArquivoLog = s.NomeArquivoLog;
}

void TOrviWebService::SetCertificado(const std::string& v) {
    certificado_ = v;
    ArquivoCRT.clear();
}

void TOrviWebService::SetChavePrivada(const std::string& v) {
    chavePrivada_ = v;
    ArquivoKEY.clear();
}

void TOrviWebService::Enviar() { throw EOrviBoleto("Método Enviar não implementado no OrviBoleto!"); }

void TOrviBoletoPIXQRCode::PIXQRCodeDinamico(const std::string& AURL, const std::string& ATXID,
                                             const TOrviTitulo& ATitulo) {
    if (AURL.empty() || ATXID.empty()) throw EOrviBoleto("URL e TXID é obrigatório!");
    const TOrviCedente& cedente = ATitulo.OrviBoleto().Cedente();
    TOrviPIXQRCodeDinamico code;
    code.IgnoreErrors = true;
    code.SetMerchantName(cedente.Nome);
    code.SetMerchantCity(cedente.Cidade);
    code.SetPostalCode(util::LeftStr(util::PadLeft(util::Trim(cedente.CEP), 8, '0'), 8));
    code.SetURL(AURL);
    url = AURL;
    txId = ATXID;
    emv = code.AsString();
}

}  // namespace boleto
