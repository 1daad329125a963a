// Banco Pine CNAB 400 return (also Pine-Bradesco's): header naming 643, the
// payee's inscription on the first detail, type-1 details. The header checks
// run before the titles are cleared, so a refused file leaves them as they were.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/pine/bancopine.h"
#include "boleto/banks/pine/registros400.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;
using pine400::kRetornoDetalhe;
using pine400::kRetornoHeader;

// Codes outside the list become "OU". That includes the 0 that LerRetorno400 supplies as the
// fallback for a field that holds no number.
std::string TOrviBancoPine::DefineEspecieDocRetorno(int codigo) {
    switch (codigo) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "CH";
        case 4: return "LC";
        case 5: return "RE";
        case 8: return "AS";
        case 12: return "DS";
        case 31: return "CD";
        default: return "OU";
    }
}

// Reads only the bank's own number. The Pine-Bradesco version runs this first and then adds the
// correspondent's number from a second field of the same line.
void TOrviBancoPine::LerNossoNumeroRetorno(std::string_view linha, TOrviTitulo& t) {
    constexpr Posicao p = Pos(kRetornoDetalhe, "nosso número");
    t.SetNossoNumero(CampoDe(linha, p.inicio, p.tamanho));
}

void TOrviBancoPineBradesco::LerNossoNumeroRetorno(std::string_view linha, TOrviTitulo& t) {
    TOrviBancoPine::LerNossoNumeroRetorno(linha, t);
    constexpr Posicao p = Pos(kRetornoDetalhe, "nosso número no correspondente");
    t.SetNossoNumeroCorrespondente(CampoDe(linha, p.inicio, p.tamanho));
}

// Works in two stages. Everything taken from the header and the first detail goes into locals and
// is checked; only then are the payee, the file data and the title list changed, and the type-1
// lines turned into titles.
void TOrviBancoPine::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    // An empty file is treated as an empty header: no bank number can be read, the fallback -1
    // differs from 643, and the file is refused like one from another bank.
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    auto de = [](std::string_view l, Posicao p) { return Copy(l, p.inicio, p.tamanho); };
    if (ToInt(de(h, Pos(kRetornoHeader, "número do banco")), -1) != 643)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do Banco Pine");
    const std::string codigoEmpresa = util::Trim(de(h, Pos(kRetornoHeader, "código da empresa")));
    const std::string nome = util::Trim(de(h, Pos(kRetornoHeader, "nome da empresa")));
    const int numeroArquivo = static_cast<int>(ToInt(de(h, Pos(kRetornoHeader, "número do arquivo")), 0));
    const TDateTime dataArquivo = ReadDate(de(h, Pos(kRetornoHeader, "data de gravação")), DateForm::ddmmyy);
    // A file with a header and no detail is still read: the inscription is then empty, the payee
    // counts as a company, and ValidarDadosRetorno receives that empty inscription.
    const std::string_view primeira = retorno.size() > 1 ? retorno[1] : std::string_view();
    const bool fisica = ToInt(de(primeira, Pos(kRetornoDetalhe, "tipo de inscrição da empresa")), 0) == 1;
    // The inscription field covers positions 4 to 17. A person's 11 digits sit at its right end,
    // so reading starts at 7 and also ends at 17: "00012345678901" gives "12345678901".
    const std::string inscricao = util::Trim(fisica ? Copy(primeira, 7, 11) : Copy(primeira, 4, 14));

    ValidarDadosRetorno("", "", false, inscricao);
    // The code is compared only when the payee is not being taken from the file. Both sides are
    // trimmed, so padding in the file or in the settings makes no difference.
    if (!b.LeCedenteRetorno && codigoEmpresa != util::Trim(c.CodigoCedente))
        throw platform::sys::Exception("Código da Empresa do arquivo inválido " + codigoEmpresa + " c:" +
                                       c.CodigoCedente);
    if (b.LeCedenteRetorno) {
        // Every value is checked before the payee changes.
        TOrviCedente novo = c;
        novo.TipoInscricao = fisica ? pFisica : pJuridica;
        novo.SetCNPJCPF(inscricao);
        novo.CodigoCedente = codigoEmpresa;
        novo.Nome = nome;
        c = novo;
    } else {
        // Here the file supplies just the person type; name, code and inscription stay as the
        // caller configured them.
        c.TipoInscricao = fisica ? pFisica : pJuridica;
    }
    b.NumeroArquivo = numeroArquivo;
    b.DataArquivo = dataArquivo;
    b.ListadeBoletos().Clear();

    // UltimaPassagem yields indexes into retorno, not lines, so each one is looked up again below.
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // The empty test must come first, because linha[0] on an empty view is undefined.
        if (linha.empty() || linha[0] != '1') continue;
        CamposDaLinha campo(linha);
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto f = [&](Posicao p) { return campo(p.inicio, p.tamanho); };
        auto valor = [&](Posicao p) { return ReadAmount(f(p)); };
        auto data = [&](Posicao p) { return ReadDate(f(p), DateForm::ddmmyy); };
        t.NumeroDocumento = std::string(f(Pos(kRetornoDetalhe, "número do documento")));
        LerNossoNumeroRetorno(linha, t);
        t.SetCarteira(f(Pos(kRetornoDetalhe, "carteira")));
        const std::string_view carac = f(Pos(kRetornoDetalhe, "característica"));
        // Any other character, a blank included, falls to tcDireta.
        t.CaracTitulo = carac == "1" ? tcSimples : carac == "2" ? tcVinculada : carac == "3" ? tcCaucionada : tcDireta;
        const int codigo =
            static_cast<int>(NumeroDoRetorno(f(Pos(kRetornoDetalhe, "ocorrência")), "código de ocorrência"));
        // The kind is set before the reasons are read, since their descriptions are looked up by
        // it further down.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = data(Pos(kRetornoDetalhe, "data da ocorrência"));
        t.SeuNumero.assign(f(Pos(kRetornoDetalhe, "seu número")));
        constexpr Posicao kVencimento = Pos(kRetornoDetalhe, "vencimento");
        // A day of "00" means no due date, so the title's date is left untouched instead of
        // passing zeros to ReadDate.
        if (campo(kVencimento.inicio, 2) != "00") t.SetVencimento(data(kVencimento));
        t.SetValorDocumento(valor(Pos(kRetornoDetalhe, "valor do documento")));
        t.EspecieDoc = DefineEspecieDocRetorno(static_cast<int>(ToInt(f(Pos(kRetornoDetalhe, "espécie")), 0)));
        t.ValorAbatimento = valor(Pos(kRetornoDetalhe, "abatimento"));
        t.ValorDesconto = valor(Pos(kRetornoDetalhe, "desconto"));
        t.ValorPago = valor(Pos(kRetornoDetalhe, "valor pago"));
        // Held as Currency so that the sum below does not go through the double stored in
        // ValorMoraJuros: 100.00 paid plus 1.50 interest gives 101.50 received.
        const Currency juros = valor(Pos(kRetornoDetalhe, "juros de mora"));
        t.ValorMoraJuros = juros.ToDouble();
        t.ValorRecebido = t.ValorPago + juros;
        // Reasons only for refusals; letters are no reason. The bank puts
        // the credit date over the last of them: the date counts only when valid.
        if (codigo == 3 || codigo == 15 || codigo == 16) {
            // Five two-character slots start at 378, 380, 382, 384 and 386.
            for (int k = 0; k < 5; ++k) {
                const std::string m(campo(378 + 2 * k, 2));
                // Blanks, letters and "00" are skipped before either list grows, so each reason
                // and its description share the same index.
                if (!IsPositiveInteger(m) || ToInt(m, 0) <= 0) continue;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, static_cast<int>(ToInt(m, 0))));
            }
        }
        // ValorRecebido must already be set here, because it decides which of the two date readers
        // is used. A day of "00" skips both.
        constexpr Posicao kCredito = Pos(kRetornoDetalhe, "data do crédito");
        // 386-391 holds a date only for some occurrences; beside a payment it must be one.
        if (campo(kCredito.inicio, 2) != "00")
            t.DataCredito = t.ValorRecebido > Currency() ? data(kCredito)
                                                         : DataSeHouverDe(linha, kCredito.inicio, kCredito.tamanho,
                                                                          DateForm::ddmmyy);
    }
}

}  // namespace boleto
