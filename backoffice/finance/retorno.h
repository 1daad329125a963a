#pragma once
// The boleto return import without windows: a CNAB return file read through
// the boleto component for one issuer, its titles matched with the issuer's
// boletos of the company by nosso número (as a whole number), the settled
// ones recorded in one transaction, and then the file moved to `backups`
// under a name of its own (deleted only once the copy reads back the same).
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <boleto/boleto.h>
#include <platform/db/database.h>

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace backoffice::finance {

// The digits of a text ("11.222.333/0001-81" gives "11222333000181").
std::string SoDigitos(std::string_view s);
// A nosso número as a whole number ("00123" and "123" give 123); none when
// it holds anything but digits (blanks around excepted) or is empty.
std::optional<long long> NossoNumeroInteiro(std::string_view s);
// "Importado" + ddmmyy + hhmmss + ".ret".
std::string NomeBackupRetorno(TDateTime agora);
// The full text of the wrong-issuer refusal.
std::string MensagemOutroCedente(const std::string& cnpjArquivo, const std::string& cnpjCedente);
// Moves the file into the `backups` folder beside it under
// NomeBackupRetorno(agora), or that name with "_2", "_3" ... when taken: the
// copy is written, read back and compared before the original is deleted.
// Any failure throws ErroFinanceiro and leaves the original in place.
// Returns the backup's path.
std::string MoveParaBackups(const std::string& arquivo, TDateTime agora);

struct TituloRetorno {
    int linha = 0;  // the file's line the title was read from
    std::string nossoNumero, ocorrencia;
    TDateTime dataOcorrencia = 0;
    Currency valorDocumento, valorRecebido;
    bool encontrado = false, liquidado = false;
    std::string baixa;  // what the import settles of the receivable ("" nothing)
    // Why the import settles nothing from this line ("" none): no real
    // occurrence date, no paid amount, more than one open boleto matched, a
    // payment dated before the title's issue, or a title an earlier line of
    // the same file settles.
    std::string recusa;
};
// "Linha N: <recusa>", the refusal as the lists name it.
std::string LinhaDaRecusa(const TituloRetorno& t);
// "Linha N: <motivo>" for a line the reader could not give; the reader's own
// "Linha N do retorno: " before its text is not written twice.
std::string LinhaNaoLida(int linha, const std::string& motivo);

// The refusal text of a liquidation line the back office will not settle,
// "Nosso número 7: ..." ("" when it may settle). `abertos` is how many of the
// issuer's open boletos carry its number.
std::string RecusaDaLiquidacao(const boleto::TOrviTitulo& ti, std::size_t abertos);

// What differs between the issuer and the file's payee as the component read
// it (bank, agency, account, agreement or payee code), "" when nothing does.
struct CedenteCadastrado {
    int banco = 0;
    std::string agencia, conta, convenio, codigoCedente;
};
std::string DiferencaDoCedente(const CedenteCadastrado& c, int bancoArquivo, const boleto::TOrviCedente& arquivo);

// A liquidation as the bank reports it, applied to one open instalment.
struct LiquidacaoBanco {
    Currency pago, acrescimo, desconto;  // paid; interest and fine; discount and rebate
    TDateTime data = 0;
};
// What a liquidation does to an open instalment of `aberto` (its value less returns): the paid
// amount, the interest and the discount recorded on it, and the rest left pending (zero: settled
// in full), as the receipt screen leaves a partial payment.
struct BaixaDoBoleto {
    Currency pago, acrescimo, desconto, pendente;
};
BaixaDoBoleto PlanejaBaixaDoBoleto(Currency aberto, const LiquidacaoBanco& l);
// "Parcela 12/1 baixada" or "Parcela 12/1 baixada em parte, pendente R$ 50,00".
std::string TextoBaixaDoBoleto(int codCtr, int sequencia, const BaixaDoBoleto& b);

// The wrong issuer: the message above with both numbers.
class RetornoDeOutroCedente : public ErroFinanceiro {
public:
    using ErroFinanceiro::ErroFinanceiro;
};

// The payments were recorded but the file could not be moved (it stays in place).
class RetornoNaoMovido : public ErroFinanceiro {
public:
    using ErroFinanceiro::ErroFinanceiro;
};

class RetornoService {
public:
    RetornoService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

    // PASTA_RETORNOS of the company, as typed (trimmed).
    std::string PastaRetornos();
    // Reads `arquivo` with `b` (the issuer loaded into it) and lists its
    // titles; the payee's CNPJ in the file must be the issuer's, compared as
    // digits, and the file's bank, agency, account, agreement and payee code
    // (those it carries) the issuer's (else RetornoDeOutroCedente naming what
    // differs, the component's list emptied and the issuer put back in `b`). A
    // header CNPJ with wrong check digits is compared by the file's agency and
    // account instead. Details the component could not read are left out and
    // listed in the component's LinhasNaoLidas; liquidations the back office
    // will not settle carry their `recusa`.
    std::vector<TituloRetorno> Le(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo);
    // Records the settled titles of `b`'s list (as Le left it) on the
    // issuer's boletos of the company and settles the instalment each boleto
    // belongs to (a partial payment leaves its rest pending), all in one
    // transaction; then moves the file (MoveParaBackups). Returns the boletos
    // updated; `baixas` (when given) gets the text of each instalment settled.
    // A boleto already paid is left as it is. A database failure rolls back
    // and leaves the file; a failed move after the commit throws
    // RetornoNaoMovido (the payments stay recorded: importing again is harmless).
    // A file with lines the component could not read (LinhasNaoLidas) or
    // liquidations the import refuses is not moved: it stays in the returns
    // folder, where it shows it was not wholly imported; `recusas` (when
    // given) gets each refused liquidation (its line and "Linha N: reason").
    int Importa(int codCedente, boleto::TOrviBoleto& b, const std::string& arquivo,
                std::vector<std::string>* baixas = nullptr,
                std::vector<std::pair<int, std::string>>* recusas = nullptr);

private:
    struct BoletoDoCedente {
        int cod = 0;
        bool pago = false;
        TDateTime emissao = 0;  // the boleto's document date (0: none)
    };
    using Boletos = std::multimap<long long, BoletoDoCedente>;
    // The issuer's boletos of the company, by nosso número.
    Boletos BoletosDoCedente(platform::db::Transaction& t, int codCedente);
    // The issuers of the boletos on the issuer's account but of another issuer (MesmaConta), by nosso
    // número: the bank knows one title of each number there.
    std::multimap<long long, int> BoletosDaMesmaConta(platform::db::Transaction& t, int codCedente);
    // Why a liquidation of number `n`, found among the issuer's `boletos`, settles nothing ("" it
    // may): RecusaDaLiquidacao, boletos of another issuer on the same account, a payment dated
    // before the title was issued, or a paid amount above what the open instalment (else the
    // boleto) and the line's own additions come to.
    std::string RecusaDoTitulo(platform::db::Transaction& t, int codCedente, const boleto::TOrviTitulo& ti,
                               long long n, const Boletos& boletos, const std::multimap<long long, int>& daConta);
    // The refusal of each title of `b`'s list, in file order (RecusaDoTitulo, and a liquidation of
    // a number an earlier line of the file settles), "" for a title that may settle or is no
    // liquidation of a known boleto.
    std::vector<std::string> RecusasDoArquivo(platform::db::Transaction& t, int codCedente, boleto::TOrviBoleto& b,
                                              const Boletos& boletos, const std::multimap<long long, int>& daConta);
    // The open instalment of boleto `codBoleto` settled in `t` by the liquidation; "" when the
    // boleto has no open instalment, else the text of TextoBaixaDoBoleto.
    std::string LiquidaParcelaDoBoleto(platform::db::Transaction& t, int codBoleto, const LiquidacaoBanco& l,
                                       bool grava);

    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::finance
