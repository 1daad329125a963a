#pragma once
// Boleto remittances without windows: the issuers of a company, the
// remittances of an issuer, their boletos and the candidates to join them,
// and the generation of the CNAB file through the boleto component. A boleto
// belongs to one remittance at a time (BOLETOS.REMESSA); a generation marks
// its boletos "BR", the remittance "GERADA" and writes its file in one unit.
#include "backoffice/finance/mensagens.h"
#include "backoffice/finance/contas_corrente.h"

#include <boleto/boleto.h>
#include <platform/db/database.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace backoffice::finance {

// The file-name letter of a company: 1 "A" ... 22 "V", 23 "X", 24 "Z"; none
// outside 1-24.
std::optional<char> LetraDaEmpresa(int codEmp);
// NUMER_REMESSA + letter + DATA_REMESSA "ddmmyy" + "." + extension: 15, 7,
// 05/03/2024, "rem" give "15G050324.rem". A company without a letter throws
// ErroFinanceiro naming it.
std::string NomeArquivoRemessa(int numero, int codEmp, TDateTime dataRemessa, const std::string& extensao);
// "007 - 123456.LOJA": the code padded to 3 digits, the payee code, the name.
std::string LinhaCedente(int cod, const std::string& codigoCedente, const std::string& nome);
// The issuer's own folder under the remittance folder ("Cedente007"): two issuers' files of
// the same number and day never meet, and each keeps the file name as it is.
std::string PastaDoCedente(int codCedente);


struct CedenteRemessa {
    int cod = 0;
    std::string linha;  // as the issuer box shows it
};

struct Remessa {
    int cod = 0, codEmp = 0, codCedente = 0, numero = 0;
    std::string status;
    TDateTime data = 0;
    std::optional<TDateTime> enviada;
};

// A boleto with its payer, as the remittance grids and the CNAB title need it.
struct BoletoDaRemessa {
    int codLink = 0;  // REMESSAS_BOLETOS.COD (0 for a candidate)
    int cod = 0, codCtr = 0, codCli = 0;
    std::string cliente, nossoNumero, ocorrencia, status, numeroDoc, especieDoc, aceite, carteira, localPagamento;
    std::string fj, cnpj, endereco, numero, bairro, cidade, uf, cep;
    TDateTime dataDocumento = 0, vencimento = 0, dataProcessamento = 0, dataMoraJuros = 0;
    std::optional<TDateTime> dataProtesto, dataPagamento;
    Currency valorDocumento;
    std::optional<Currency> valorRecebido;
    double valorMoraJuros = 0, porcentualMulta = 0;
    bool baixa = false;  // registered and paid at the counter: the remittance writes it off
};

// The title of the component filled from one boleto (register the title).
void PreencheTituloRemessa(const BoletoDaRemessa& b, boleto::TOrviTitulo& t);

// The points of a generation a kill may fall between: nothing written yet, the rows marked (not
// committed), the file written beside its name, the file in place, the unit committed.
enum class PassoGeracao { Inicio, Marcada, Escrita, Posta, Confirmada };

class RemessasService {
public:
    RemessasService(platform::db::Database& db, int codEmp) : db_(db), codEmp_(codEmp) {}

    std::vector<CedenteRemessa> Cedentes();
    // PASTA_REMESSA and EST_REMESSA of the company, as typed (trimmed).
    std::string PastaRemessa();
    std::string ExtensaoRemessa();
    // The issuer's remittances made between the dates, inclusive.
    std::vector<Remessa> Lista(int codCedente, TDateTime inicio, TDateTime fim);
    std::optional<Remessa> Le(int codRemessa);
    // "C1027" "I"; a new open remittance of today with the issuer's next
    // number, in one transaction; any failure throws kErroCadastrarRemessa.
    Remessa Nova(int codCedente);
    // "C1027" "E"; refused once sent (kNaoExcluiEnviada); its boletos are freed.
    void Exclui(int codRemessa);
    std::vector<BoletoDaRemessa> Boletos(int codRemessa);
    // The company's boletos of the remittance's issuer in no remittance and still owed, and
    // the registered ones paid at the counter since (`baixa`: their write-off).
    std::vector<BoletoDaRemessa> Candidatos(int codRemessa);
    // Links the boletos and marks them as the remittance's, all or none: a
    // generated remittance (kRemessaJaEnviada) or a boleto another remittance
    // took meanwhile (kBoletoEmOutraRemessa) refuses the whole.
    void Acrescenta(int codRemessa, const std::vector<int>& boletos);
    // Unlinks the links given (REMESSAS_BOLETOS.COD) and frees their boletos.
    void Retira(int codRemessa, const std::vector<int>& links);
    // Writes the remittance's file with `b` (the issuer already loaded into
    // it) in the issuer's folder (PastaDoCedente) under `pasta` (a
    // Windows-style folder) and marks it generated: the file is made whole in
    // memory, the rows updated, the file put in place and the unit committed;
    // a failed commit puts the previous file back. An empty remittance is
    // refused (kRemessaSemBoletos), and so are a file of that name that is not
    // this remittance's own, a boleto paid before it was ever sent, and a
    // write-off the bank's layout has no instruction for (naming the boleto).
    // The file of a generation killed before its commit (the remittance still
    // open, no other remittance of its issuer, number and day) is this
    // remittance's own: written again, with any half-written copy beside it
    // removed. Returns the file's path on this machine.
    std::string Gera(int codRemessa, int codCedente, boleto::TOrviBoleto& b, const std::string& pasta,
                     const std::string& extensao);
    // Told of each step of Gera as it is reached (tests kill the process there).
    std::function<void(PassoGeracao)> AoPasso;

private:
    void Passo(PassoGeracao p);

    platform::db::Database& db_;
    int codEmp_;
};

}  // namespace backoffice::finance
