#pragma once
// The accounting console of the NF-e program without its window: the
// company's NOTA_FISCAL rows of a period, the files each kind is registered
// with, and the shared console logic of common/contabil.h (settings,
// configuration, consult, re-send, send-all) over them.
#include "nfeprogram/dm.h"

#include <common/contabil.h>
#include <platform/sys/currency.h>
#include <platform/sys/datetime.h>

#include <string>
#include <vector>

namespace nfeprogram {

// "CANCELADO", "INUTILIZADO", "ENVIADO" or "INDEFINIDO" from the row's flags
// (each "S" when set), in that order of precedence.
std::string StatusGerOnvio(const std::string& cancelado, const std::string& inutilizado,
                           const std::string& transmitida);
// The kind the maker's API is told ("INDEFINIDO" has none) and Onvio's letter
// ("A", "C", else "I").
common::contabil::TipoRegistroContabil TipoGerOnvio(const std::string& status);
std::string LetraOnvioGerOnvio(const std::string& status);

// The note's files as the program saves them: authorised, cancellation event
// and voiding under `pasta` + year, the year before when the current year
// has no file; a correction letter under the current year only.
struct PastasGerOnvio {
    std::string Autorizadas, Eventos, Inutilizadas;
    int Ano = 0;
};
common::contabil::ArquivosContabil ArquivosGerOnvio(const PastasGerOnvio& p, const std::string& chave);
std::string ArquivoCartaGerOnvio(const PastasGerOnvio& p, const std::string& chave, int seq);
// Onvio's file of a letter ("A", "C", "I") and key: the company's folder
// setting (PASTA_TRANSMITIDAS_DANFE, PASTA_CANCELADAS_DANFE,
// PASTA_INUTILIZADAS_DANFE) or, when empty, the program folder's
// "XMLs/NFE/<Transmitidas|Canceladas|Inutilizadas>", then "/NFe/" + yyyymm of
// the issue + "/NFe/" + key + "-nfe.xml". Another letter gives "".
std::string CaminhoXmlOnvioGerOnvio(const std::string& pastaParametro, const std::string& pastaPrograma,
                                    const std::string& letra, const std::string& chave,
                                    platform::sys::TDateTime emissao);

// One row of the list (QConsOnvio).
struct LinhaGerOnvio {
    std::string STATUS;
    platform::sys::TDateTime DATA_EMISSAO_NF = 0, HORA_SAIDA_NF = 0;
    std::string SERIE_NOTA;
    int NUMERO_NOTA_NF = 0;
    platform::sys::Currency TOTAL;
    std::string CHAVE_ACESSO_NFE, PROTOCOLO_NFE, ID_INTEG_ONVIO;
    int COD_NF = 0;
    std::string STATUS_INUTILIZADO, STATUS_CANCELADO;
    platform::sys::TDateTime DATAVALIDACAO = 0, DATAINUTILIZACAO = 0, DATACANCELAMENTO = 0;
};

// The station values the console hands to common/contabil.h.
struct EstacaoGerOnvio {
    common::contabil::Estacao estacao;
};

class TGerOnvioNFe : private EstacaoGerOnvio, public common::contabil::TConsoleContabil {
public:
    TGerOnvioNFe(TDM& dm, common::contabil::TQuorvela& lib);

    // The current company's notes of every model issued in the period, newest
    // code first. Reads in a transaction of its own: the shared connection
    // and the other forms' work are left as they are.
    void Filtra(platform::sys::TDateTime dtini, platform::sys::TDateTime dtfim);
    // AtualizaLista: the same period again.
    void AtualizaLista() { Filtra(dtini_, dtfim_); }

    // "Enviar todos" before the password: the message that ends it, or "".
    std::string PodeEnviarTodos();
    // The technician password of the send-all (SENHAS_TECNICO, hashed,
    // compared in constant time); a refusal leaves a LOGS row naming the
    // user, never the text typed.
    bool ConfereSenhaEnviaTodos(const std::string& digitada);
    // The walk and its message: "Os registros foram enviados para o Servidor
    // contábil!" when some row got an identifier (with the numbers of the rows
    // that did not), else "Nenhum registro foi enviado! ".
    std::string EnviaTodos();

    std::vector<LinhaGerOnvio> Linhas;
    PastasGerOnvio Pastas() const;
    std::string CaminhoXmlOnvio(const std::string& chave, const std::string& letra,
                                platform::sys::TDateTime emissao) const;

protected:
    std::size_t Quantidade() const override { return Linhas.size(); }
    common::contabil::DocumentoContabil Documento(std::size_t linha) const override;
    common::contabil::ArquivosContabil Arquivos(const common::contabil::DocumentoContabil& d) const override;
    std::string ArquivoOnvio(const common::contabil::DocumentoContabil& d) const override;
    void GravaIdDocumento(std::size_t linha, const std::string& id) override;
    void Recarrega() override { AtualizaLista(); }
    void AposAutorizada(const common::contabil::DocumentoContabil& d) override;

private:
    // The run's company may change between two actions.
    void AtualizaEstacao();
    TDM& dm_;
    platform::sys::TDateTime dtini_ = 0, dtfim_ = 0;
};

}  // namespace nfeprogram
