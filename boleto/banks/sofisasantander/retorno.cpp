// Sofisa on Santander CNAB 400 return (headers naming 033 or 637). The payee
// is taken from the file only with LeCedenteRetorno; a CNAB 240 return is
// refused before anything is read.
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/sofisasantander/bancosofisasantander.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos) { return ReadAmountDe(l, pos, 13); }
TDateTime Data(std::string_view l, long pos) { return ReadDateDe(l, pos, 6, DateForm::ddmmyy); }

std::string_view EspecieDoCodigo(std::int64_t codigo) {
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

}  // namespace

void TOrviBancoSofisaSantander::LerRetorno240(const TLinhasRetorno&) {
    throw platform::sys::Exception("Leitura de retorno padrão CNAB 240 não implementada para Sofisa AutBank!");
}

void TOrviBancoSofisaSantander::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    const std::int64_t banco = ToIntDe(h, 77, 3, -1);
    if (banco != fpNumero && banco != fpNumeroCorrespondente)
        throw platform::sys::Exception(b.NomeArqRetorno + "não é um arquivo de retorno do " + fpNome);
    const std::string_view d = retorno.size() > 1 ? retorno[1] : std::string_view();
    const bool fisica = ToIntDe(d, 2, 2, 0) == 1;
    const std::string documento = fisica ? Copy(d, 7, 11) : Copy(d, 4, 14);
    const std::string agencia = TrimDe(d, 169, 4);
    const TDateTime data = Data(h, 95);
    // No account in the file: only the document is compared.
    ValidarDadosRetorno(agencia, "", false, documento);
    b.DataCreditoLanc = data;
    b.DataArquivo = data;
    if (b.LeCedenteRetorno) {
        c.Nome = TrimDe(h, 47, 30);
        c.TipoInscricao = fisica ? pFisica : pJuridica;
        try {
            c.SetCNPJCPF(documento);
        } catch (const platform::sys::Exception&) {
            // A number the payee refuses leaves the payee's own.
        }
        c.SetAgencia(agencia);
        c.AgenciaDigito = TrimDe(d, 173, 1);
        c.SetConta("");
        c.ContaDigito.clear();
    }
    b.ListadeBoletos().Clear();

    for (const std::size_t i : b.UltimaPassagem(retorno)) {
        const std::string_view l = retorno[i];
        if (!CampoIgual(l, 1, 1, "1")) continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SeuNumero.assign(CampoDe(l, 38, 25));
        t.SetNossoNumero(CampoDe(l, 63, 11));
        t.SetNossoNumeroCorrespondente(CampoDe(l, 95, 12));
        t.SetCarteira(CampoDe(l, 108, 1));
        const int codigo = static_cast<int>(NumeroDe(l, 109, 2, "código de ocorrência"));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        t.DataOcorrencia = Data(l, 111);
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetVencimento(Data(l, 147));
        t.SetValorDocumento(Valor(l, 153));
        if (const std::string_view e = EspecieDoCodigo(ToIntDe(l, 174, 2, 0)); !e.empty()) t.EspecieDoc.assign(e);
        t.ValorDespesaCobranca = Valor(l, 176);
        t.ValorIOF = Valor(l, 215);
        t.ValorAbatimento = Valor(l, 228);
        t.ValorDesconto = Valor(l, 241);
        t.ValorRecebido = Valor(l, 254);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267).ToDouble();
        if (codigo > 0) {
            // Up to four reasons; the first "00" (or blank) ends them.
            for (long pos = 378; pos <= 384; pos += 2) {
                const std::string motivo = Copy(l, pos, 2);
                if (motivo == "00" || util::Trim(motivo).empty()) break;
                t.MotivoRejeicaoComando.push_back(motivo);
                t.DescricaoMotivoRejeicaoComando.push_back(CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, motivo));
            }
        }
        if (DataPreenchidaDe(l, 386, 6)) t.DataCredito = Data(l, 386);
    }
}

}  // namespace boleto
