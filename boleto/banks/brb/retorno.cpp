// BRB return. The header must say "RETORNO" and name bank 070; the payee's
// document in the first detail is checked without LeCedenteRetorno (the
// payee is never changed); an occurrence that is not a number refuses the
// file before the titles change.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/brb/bancobrb.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos) { return ReadAmountDe(l, pos, 13); }

TDateTime Data(std::string_view l, long pos) { return ReadDateDe(l, pos, 8, DateForm::ddmmyyyy); }

// Only when the eight characters are a number other than 0.
TDateTime DataSeHouver(std::string_view l, long pos) { return DataPreenchidaDe(l, pos, 8) ? Data(l, pos) : 0; }

}  // namespace

void TOrviBancoBRB::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (util::UpperCase(Copy(h, 3, 7)) != "RETORNO" || ToIntDe(h, 77, 3, -1) != fpNumero)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        const std::string o = Copy(l, 109, 2);
        if (o.size() != 2 || DigitsOnly(o) != o)
            throw platform::sys::Exception("Linha " + std::to_string(i + 1) +
                                           " do retorno: código de ocorrência (colunas 109-110) \"" + o +
                                           "\" não é numérico");
    }
    if (retorno.size() > 2) {
        // The payee's kind and document as the CNAB 400 detail carries them (2-3, 4-17).
        const std::string_view d = retorno[1];
        const std::string documento = util::Trim(ToIntDe(d, 2, 2, 0) == 1 ? Copy(d, 7, 11) : Copy(d, 4, 14));
        ValidarDadosRetorno("", "", false, documento);
    }
    b.DataArquivo = Data(h, 95);
    b.ListadeBoletos().Clear();
    if (retorno.size() < 3) return;

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 93, 13));
        t.NumeroDocumento = Copy(l, 129, 12);
        const int ocorrencia = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(ocorrencia);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(ocorrencia);
        t.DataOcorrencia = Data(l, 111);
        if (DataPreenchidaDe(l, 149, 8)) t.SetVencimento(Data(l, 149));
        t.SetValorDocumento(Valor(l, 157));
        t.ValorIOF = Valor(l, 219);
        t.ValorAbatimento = Valor(l, 232);
        t.ValorDesconto = Valor(l, 245);
        t.ValorMoraJuros = Valor(l, 206).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 284);
        t.ValorRecebido = Valor(l, 258);
        t.ValorPago = t.ValorRecebido;
        t.SetNossoNumero(CampoDe(l, 71, 12));
        t.ValorDespesaCobranca = Valor(l, 180);
        t.DataBaixa = DataSeHouver(l, 300);
    }
}

}  // namespace boleto
