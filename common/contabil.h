#pragma once
// The accounting hand-over of the NFC-e: the company's settings file
// (QUORVELA_nn.ini), the outside integration library bound by name, the
// registration of an authorised, cancelled or voided note, and the logic of
// the accounting console. No windows and no program's data module: the point
// of sale and the NF-e program both use it.
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace platform::lib {
class TOrviLibrary;
}

namespace common::contabil {

// What LeConfigContabil reads ("" for a missing key or file).
struct ConfigContabil {
    std::string ArquivoContabil, TipoContabil, TokenContabil, DataContabil, HoraContabil;
    bool Existe = false;
};

// "\QUORVELA_" + code "00" + ".ini".
std::string NomeArquivoContabil(int codEmp);
// Reads the company's settings file below `pasta` (the program's folder).
// A file others may read is narrowed to its owner first.
ConfigContabil LeConfigContabil(const std::string& pasta, int codEmp);
// Writes [GERAL] TIPO, keeping the file readable by its owner only.
void GravaTipoContabil(const std::string& pasta, int codEmp, const std::string& tipo);

// True for a text of decimal digits only (not empty).
bool NumeroInteiro(const std::string& texto);
// A whole number that fits an integer column (at most nine digits).
bool NumeroCurto(const std::string& texto);

// The integration library "Quorvela.dll", bound through platform/lib. A
// missing library or function raises platform::lib::ELibraryFunctionError.
class TQuorvela {
public:
    explicit TQuorvela(std::string pathDll = "");
    ~TQuorvela();
    std::string ValidaGeraTokenIni(const std::string& empresa);
    std::string AddOrUpdateNota(const std::string& token, const std::string& chave, const std::string& serie,
                                const std::string& cnpj, int status, int numero, int modelo,
                                platform::sys::TDateTime emissao, platform::sys::TDateTime evento,
                                const std::string& xml);
    std::string EnviaXmlTidHTTP(const std::string& empresa, const std::string& xml);
    std::string ConsultaIntegraApiTidHTTP(const std::string& empresa, const std::string& id);
    std::string GetNotaChave(const std::string& token, const std::string& chave);
    void ConfiguraApiDrv(const std::string& empresa);
    void Configura(const std::string& empresa);
    // A registered correction letter (company "00", series "000", "#" + key,
    // CNPJ as stored, number, event date-time, sequence, text, event file):
    // the record's identifier as a number when registered.
    std::string AddCceMV(const std::string& empresa, const std::string& serie, const std::string& chave,
                         const std::string& cnpj, const std::string& numero, const std::string& dataHora,
                         const std::string& sequencia, const std::string& correcao, const std::string& xml);

private:
    std::unique_ptr<platform::lib::TOrviLibrary> lib_;
};

// The station values the hand-over needs.
struct Estacao {
    platform::db::Database* db = nullptr;
    std::string Pasta;  // the program's folder (settings file)
    int CodEmp = 0;
    std::string CnpjEmpNum;
    // Plain message box of the caller; unset shows nothing.
    std::function<void(const std::string&)> Mensagem;
    // The program's log; a library text is written here, never the token.
    std::function<void(const std::string&)> Log;
};

// ATIVAONVIO of PARAMETROS for the company is "S".
bool IntegracaoAtiva(platform::db::Database& db, int codEmp);

// Hand-over after a synchronous authorisation. `xml` is the authorised
// document's path; `mostrar` lets the maker's-API route report an error.
// Never raises for a library or storing failure.
void EntregaAutorizada(Estacao& e, TQuorvela& lib, int codVen, const std::string& xml, bool mostrar);

// Registration of a cancellation (status 1) or a voiding (status 2) when the
// company uses the maker's API. `chave` and `xml` as the caller built them
// (for a voiding the key is read again from the row).
void RegistraEvento(Estacao& e, TQuorvela& lib, int codVen, int status, const std::string& chave,
                    const std::string& xml);

// The accounting console (TFrmGerOnvio) without its window.
class TGerOnvio {
public:
    TGerOnvio(Estacao& e, TQuorvela& lib) : e_(e), lib_(lib) {}

    struct Linha {
        std::string STATUS, CHAVE_NFCE, NFCE_PROTOCOLO, ID_INTEG_ONVIO, NFCE_CANCELADA;
        int COD_VEN = 0, NFCE_SERIE = 0, NFCE_NUM = 0, INUTILIZADA = 0;
        platform::sys::TDateTime DATA_VEN = 0, DATA_HORA_VEN = 0, DATACANCELAMENTO = 0, DATAINUTILIZACAO = 0,
                                 DATAVALIDACAO = 0;
    };
    enum class Escolha { Dravelin, Onvio, Desativar };

    // The settings (CarregaIni); with "Desativar" chosen TIPO is written "0".
    void CarregaIni();
    // The list of the period, of every company and register.
    void Filtra(platform::sys::TDateTime dtini, platform::sys::TDateTime dtfim);
    // "Configurações" with the current choice.
    void Configura();
    // The texts shown by the console; the report of the send-all.
    std::string ConsultaNota(int linha);
    std::string ReenviaXml(int linha);
    // "Enviar todos": the report, or the message when nothing was sent. The
    // technician password is checked by the caller.
    std::string EnviaTodos();

    std::vector<Linha> Linhas;
    Escolha escolha = Escolha::Dravelin;
    ConfigContabil config;
    // The folders of the documents sent to the maker's API.
    std::string PastaAutorizadas, PastaEventos, PastaInutilizadas;
    // "Deseja reenviar o arquivo XML para Onvio ?"
    std::function<bool()> ConfirmaOnvio = [] { return true; };

    // Onvio's file of a kind ("A", "C", "I") and key; "" for another kind.
    std::string CaminhoXmlOnvio(const std::string& tipo, const std::string& chave) const;

private:
    bool Configurado() const;
    bool GravaId(int codVen, const std::string& id);
    // The maker's-API send of one row; the last result, the missing files' lines.
    std::string EnviaDravelin(const Linha& l, std::string* relatorio, std::string& erroArquivo);
    platform::sys::TDateTime dtini_ = 0, dtfim_ = 0;
    Estacao& e_;
    TQuorvela& lib_;
};

// The texts the console shows.
inline constexpr const char* kNaoConfigurado =
    "Não foi configurado o servidor de integração contábil, por favor clique em configurar!";
inline constexpr const char* kNenhumaSelecionada = "Erro: Nenhuma NFC-e foi selecionada para o envio!";

}  // namespace common::contabil
