#pragma once
// What the NF-e manager's tax-service actions decide, without windows: the
// row read afresh, the refusals of each action, where a note's XML, PDF and
// letter files are, the row changes each answer code makes (each in one
// transaction), the voiding identifier, the justification rule and the
// registration with the accounting integration.
#include <fiscal/nfe/webservices/pastasnfe.h>
#include <platform/db/database.h>
#include <platform/sys/datetime.h>

#include <optional>
#include <string>

namespace common::contabil {
class TQuorvela;
}

namespace nfeprogram {

inline constexpr const char* kJustificativaCancelamentoNFe = "NOTA FISCAL COM ERRO";
inline constexpr const char* kJustificativaInutilizacaoNFe = "NUMERACAO INUTILIZADA POR FALHA NA SEQUENCIA";
inline constexpr const char* kJustificativaInutilizadaAntes = "NUMERACAO INUTILIZADA ANTERIORMENTE";
inline constexpr const char* kJustificativaConsultaCancelada = "Sem Status";

// The columns of NOTA_FISCAL the actions look at, trimmed.
struct NotaSefazNFe {
    int COD_NF = 0, COD_EMP = 0, NUMERO_NOTA_NF = 0, DEPEC = 0, COD_CLI = 0, COD_FOR = 0;
    std::string SERIE_NOTA, STATUS_TRANSMITIDA, STATUS_CANCELADO, STATUS_INUTILIZADO, CORRECAO, CHAVE_ACESSO_NFE,
        PROTOCOLO_NFE, CHAVE2;
    platform::sys::TDateTime DATA_EMISSAO_NF = 0, HORA_SAIDA_NF = 0;
};

// The company's row `codNf`; nullopt when there is none.
std::optional<NotaSefazNFe> LeNotaSefazNFe(platform::db::Database& db, int codEmp, int codNf);

// The refusal message of an action on the row, "" when it may go on. Each
// checks in the order the manager shows them.
std::string RecusaEnvioNFe(const NotaSefazNFe& n);
std::string RecusaConsultaNFe(const NotaSefazNFe& n);  // after the repair's case
std::string RecusaImpressaoNFe(const NotaSefazNFe& n);
std::string RecusaCancelamentoNFe(const NotaSefazNFe& n);
std::string RecusaInutilizacaoNFe(const NotaSefazNFe& n);
std::string RecusaEmailNFe(const NotaSefazNFe& n);
// A note generated and sent whose answer was lost: key and protocol empty,
// CHAVE2 filled. The consult runs the repair on it.
bool PrecisaCorrecaoNFe(const NotaSefazNFe& n);
// The 44-digit key of CHAVE2 ("NFe" + key).
std::string ChaveDoIdNFe(const std::string& chave2);

using ::fiscal::nfe::XmlAutorizadaNFe;

// ---- Row changes after an answer, each one transaction (raises on failure)

// Consult: 100 marks sent and answered with key, protocol, DEPEC 0, the
// exit time and DATAVALIDACAO (kept when the sending set it); 101 marks
// cancelled with "Sem Status" and DATACANCELAMENTO unless it already was.
// Other codes change nothing. True when the row changed.
bool GravaConsultaNFe(platform::db::Database& db, int codEmp, int codNf, int cStat, const std::string& chave,
                      const std::string& protocolo);
// The repair of a confirmed note: key, protocol and DATAVALIDACAO (kept
// when set), not the states.
void GravaCorrecaoNFe(platform::db::Database& db, int codEmp, int codNf, const std::string& chave,
                      const std::string& protocolo);
// A cancellation registered (135) and confirmed by the consult (101).
void GravaCancelamentoNFe(platform::db::Database& db, int codEmp, int codNf, const std::string& justificativa);
// A voided number: the identifier (empty for one voided before), "S", the
// justification and the moment.
void GravaInutilizacaoNFe(platform::db::Database& db, int codEmp, int codNf, const std::string& id,
                          const std::string& justificativa);

// The answer codes by which the service says the number was voided before:
// 206 (the NF-e is voided), 256 (a number of the range is voided), 563 (the
// same range was asked before).
bool JaInutilizadaNFe(int cStat);
// The 41-digit voiding identifier: the first 41 characters of the answer
// file's name. Raises std::runtime_error when they are not 41 digits.
std::string IdInutilizacaoNFe(const std::string& arquivoResposta);

// The justification the user typed: "" when it is 15 to 255 characters
// (after trimming), else the message to show.
std::string ErroJustificativaNFe(const std::string& texto);

// ---- Accounting integration

// The values a registration needs besides the row.
struct ContabilNFe {
    platform::db::Database* db = nullptr;
    std::string Pasta;  // the program's folder (QUORVELA_nn.ini)
    int CodEmp = 0;
    std::string CnpjEmpNumeros;
};

// Registers a cancellation (status 1, "#" + key) or a voiding (status 2,
// "#" + identifier) of the row with the maker's accounting API when the
// company's file says TIPO "1" and PARAMETROS.ATIVAONVIO is "S"; the id
// returned goes to ID_INTEG_ONVIO. "" when done or not configured, else the
// text to show (the library's answer or its failure). Never raises.
std::string RegistraContabilNFe(const ContabilNFe& c, common::contabil::TQuorvela& lib, const NotaSefazNFe& n,
                                int status, const std::string& chaveOuId, const std::string& arquivo);

// ---- E-mail

// The recipient of the row: the customer's EMAIL_CLI, else the supplier's
// EMAIL_FOR, trimmed; "" when neither.
std::string EmailDestinatarioNFe(platform::db::Database& db, const NotaSefazNFe& n);

// The newest correction letter of the note (highest SEQ).
struct CartaEmailNFe {
    int SEQ = 0;
    platform::sys::TDateTime DATA = 0;
};
std::optional<CartaEmailNFe> UltimaCartaNFe(platform::db::Database& db, int codNf);
// "110110" + key + sequence in two digits + "-procEventoNFe" + extensao.
std::string NomeArquivoCartaNFe(const std::string& chave, int seq, const std::string& extensao);
// Where the letters page prints a letter's PDF: "PDFsEventos/" in the NF-e folder.
std::string PastaPdfCartasNFe(const std::string& pastaNFe);

}  // namespace nfeprogram
