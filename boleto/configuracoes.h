#pragma once
// Settings of the boleto component (file log and web-service settings with the
// query filter), the payee's web-service credentials and a title's PIX data.
// Nothing here sends a request: the settings are only stored for the layouts.
#include <functional>
#include <memory>
#include <string>

#include "boleto/types.h"

namespace boleto {

class TOrviTitulo;

enum TNivelLog { logNenhum, logSimples, logNormal, logCompleto, logParanoico };

class TOrviArquivos {
public:
    TNivelLog LogNivel = logNenhum;
    std::string NomeArquivoLog;
    std::string PathGravarRegistro;
    std::function<void(const std::string&, bool&)> OnGravarLog;

    // Copies the three settings, not the event.
    void Assign(const TOrviArquivos& s);
};

struct TOrviDataPeriodo {
    TDateTime DataInicio = 0;
    TDateTime DataFinal = 0;
};

class TOrviBoletoWSFiltroConsulta {
public:
    TOrviIndicadorSituacaoBoleto indicadorSituacao = isbNenhum;
    int contaCaucao = 0;
    std::string cnpjCpfPagador;
    TOrviDataPeriodo dataVencimento, dataRegistro, dataMovimento;
    int codigoEstadoTituloCobranca = 0;
    TOrviIndicadorBoletoVencido boletoVencido = ibvNenhum;
    long double indiceContinuidade = 0;
    int modalidadeCobranca = 0, carteira = 0, carteiraVariacao = 0, NumeroProtocolo = 0;
    std::string Identificador;
};

class TOrviWebService {
public:
    TTipoAmbienteWS Ambiente = tawsHomologacao;
    TOperacao Operacao = tpInclui;
    std::string VersaoDF = "1.2";
    std::string ArquivoCRT;
    std::string ArquivoKEY;
    std::string NomeCertificadoRepositorio;  // certificate store entry, set by the back office

    const std::string& Certificado() const { return certificado_; }
    const std::string& ChavePrivada() const { return chavePrivada_; }
    // Content replaces the file name: writing it clears ArquivoCRT / ArquivoKEY.
    void SetCertificado(const std::string& v);
    void SetChavePrivada(const std::string& v);

    TOrviBoletoWSFiltroConsulta& Filtro() { return filtro_; }

    // Always raises "Método Enviar não implementado no OrviBoleto!".
    [[noreturn]] void Enviar();

private:
    std::string certificado_, chavePrivada_;
    TOrviBoletoWSFiltroConsulta filtro_;
};

class TConfiguracoes {
public:
    TOrviArquivos Arquivos;
    TOrviWebService WebService;
};

struct TOrviCedenteWS {
    std::string ClientID, ClientSecret, KeyUser, Scope;
    bool IndicadorPix = false, IndicadorEmail = false, IndicadorSMS = false;
};

// A title's PIX data.
class TOrviBoletoPIXQRCode {
public:
    std::string emv;
    std::string url;
    std::string txId;

    // Builds a dynamic BR Code from the payee of the title's component and the
    // location URL. Raises "URL e TXID é obrigatório!" when either is empty.
    void PIXQRCodeDinamico(const std::string& AURL, const std::string& ATXID, const TOrviTitulo& ATitulo);
};

}  // namespace boleto
