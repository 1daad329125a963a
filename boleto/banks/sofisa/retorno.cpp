// Banco Sofisa (carteira 121) CNAB 400 return. The bank, the payee's
// document and (with LeCedenteRetorno) the document the payee would take
// are checked before anything changes; without LeCedenteRetorno the payee is
// never modified. The nosso-número width the read needs (11 with
// LerNossoNumeroCompleto) is given back when the read ends. CNAB 240 is
// refused without touching the titles.
#include <platform/sys/datetime.h>
#include <platform/util/text.h>

#include "boleto/banks/sofisa/bancosofisa.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
namespace sys = platform::sys;
using namespace detail;

namespace {

// Six characters, day, month and two-digit year, read as a year of the 2000s. LerRetorno400 takes
// a zero result as no date.
TDateTime Data(std::string_view linha, long pos) { return ReadDateDe(linha, pos, 6, DateForm::ddmmyy2000); }

// The return carries the number and the title holds the abbreviation, the reverse of Especie in
// the remittance. An unlisted number gives an empty string, which the caller reads as "leave the
// title alone".
std::string EspecieRetorno(int codigo) {
    switch (codigo) {
        case 1: return "DM";
        case 2: return "NP";
        case 3: return "CH";
        case 4: return "LC";
        case 5: return "RC";
        case 8: return "AS";
        case 12: return "DS";
        case 31: return "CC";
        case 99: return "OU";
        default: return {};
    }
}

// The layout's width as it was before the read, given back on every way out.
class LarguraNossoNumero {
public:
    // The width is saved at construction, so the object must exist before the first
    // DefineNossoNumeroRetorno call changes it.
    LarguraNossoNumero(TOrviBanco& banco) : banco_(banco), antes_(banco.TamanhoMaximoNossoNum()) {}
    ~LarguraNossoNumero() { banco_.SetTamanhoMaximoNossoNum(antes_); }
    // A copy would restore the width a second time, when its own life ends.
    LarguraNossoNumero(const LarguraNossoNumero&) = delete;
    LarguraNossoNumero& operator=(const LarguraNossoNumero&) = delete;

private:
    TOrviBanco& banco_;
    int antes_;
};

}  // namespace

std::string TOrviBancoSofisa::DefineNossoNumeroRetorno(std::string_view linha) {
    // A side effect callers rely on: the field keeps this width after the call, until
    // LarguraNossoNumero puts the old one back.
    fpTamanhoMaximoNossoNum = Boleto().LerNossoNumeroCompleto ? 11 : 10;
    // With width 10 this takes columns 63 to 72, with 11 columns 63 to 73.
    return Copy(linha, DefinePosicaoNossoNumeroRetorno(), fpTamanhoMaximoNossoNum);
}

// Ends in an exception on each path; what varies is the message, according to whether the file is
// another bank's, has a segment T or has none.
void TOrviBancoSofisa::LerRetorno240(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    // The default of -1 makes an empty file or an unreadable number fail this test.
    if (ToIntDe(h, 1, 3, -1) != fpNumero)
        throw EOrviBoleto(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // Written as i + 1 < size because size() - 1 would wrap around on an empty file. The first and
    // last lines are left out.
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i)
        if (CampoIgual(retorno[i], 8, 1, "3") && CampoIgual(retorno[i], 14, 1, "T"))
            throw sys::Exception("Código de ocorrência não implementado para c240!");
    throw sys::Exception("Leitura de retorno padrão CNAB 240 não implementada para Banco Sofisa SA!");
}

void TOrviBancoSofisa::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToIntDe(h, 77, 3, -1) != 637)
        throw sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    // With just two lines, the second would be the trailer, so a first detail is taken from three
    // lines up.
    const std::string_view primeira = retorno.size() > 2 ? retorno[1] : std::string_view();
    const bool juridica = ToIntDe(primeira, 2, 2, 0) != 0;
    // The document field covers columns 4 to 17. A CPF fills its last 11 positions, hence the
    // start at 7.
    const std::string documento = juridica ? Copy(primeira, 4, 14) : Copy(primeira, 7, 11);
    const std::string agencia = TrimDe(primeira, 169, 4);
    ValidarDadosRetorno(agencia, "", false, documento);
    // The new data is gathered in a copy, so an exception from a setter leaves the real payee
    // untouched.
    TOrviCedente novo = Cedente();
    if (b.LeCedenteRetorno) {
        novo.TipoInscricao = juridica ? pJuridica : pFisica;
        novo.Nome = TrimDe(h, 47, 30);
        novo.SetCNPJCPF(documento);  // a document it refuses refuses the file
        novo.SetAgencia(agencia);
        novo.AgenciaDigito = Copy(primeira, 173, 1);
    }

    LarguraNossoNumero largura(b.Banco());
    if (b.LeCedenteRetorno) Cedente() = novo;
    const TDateTime data = Data(h, 95);
    b.DataCreditoLanc = data;
    b.DataArquivo = data;
    b.NumeroArquivo = static_cast<int>(ToInt(TrimDe(h, 109, 5), 0));
    // The old titles are dropped only now that the file has passed its checks.
    b.ListadeBoletos().Clear();
    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view linha = retorno[i];
        // The empty test has to come first, since reading character 0 of an empty view is
        // undefined.
        if (linha.empty() || linha[0] != '1') continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        auto valor = [&](long pos) { return ReadAmountDe(linha, pos, 13); };
        t.SeuNumero.assign(TrimDe(linha, 38, 25));
        // The argument is evaluated first, so the new width is already in force when
        // SetNossoNumero runs.
        t.SetNossoNumero(DefineNossoNumeroRetorno(linha));
        t.SetNossoNumeroCorrespondente(CampoDe(linha, 95, 13));
        t.SetCarteira(CampoDe(linha, 108, 1));
        const int ocorrencia = static_cast<int>(NumeroDe(linha, 109, 2, "código de ocorrência"));
        // Must precede the reasons below, whose table is selected by this kind.
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data(linha, 111);
        t.NumeroDocumento = Copy(linha, 117, 10);
        if (ocorrencia > 0) {
            for (long k = 0; k < 4; ++k) {
                // Up to four reasons of two characters, at columns 378, 380, 382 and 384.
                const std::string m = Copy(linha, 378 + 2 * k, 2);
                // The list ends at the first "00" (or blanks: no reason).
                if (m == "00" || util::Trim(m).empty()) break;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, m));
            }
        }
        // A blank or zero date leaves the title's due date as it was created.
        if (const TDateTime d = Data(linha, 147)) t.SetVencimento(d);
        t.SetValorDocumento(valor(153));
        if (std::string e = EspecieRetorno(static_cast<int>(ToIntDe(linha, 174, 2, 0))); !e.empty())
            t.EspecieDoc = std::move(e);
        t.ValorDespesaCobranca = valor(176);
        t.ValorMoraJuros = valor(267).ToDouble();
        t.ValorIOF = valor(215);
        t.ValorAbatimento = valor(228);
        t.ValorDesconto = valor(241);
        t.ValorRecebido = valor(254);
        t.ValorPago = t.ValorRecebido;
        if (const TDateTime d = Data(linha, 386)) t.DataCredito = d;
    }
}

}  // namespace boleto
