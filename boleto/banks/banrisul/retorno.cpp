// Banrisul CNAB 400 return. The agency and account are checked without
// LeCedenteRetorno and the payee taken from the file only with it; the
// reading width (10) is given back when the reader ends, also on failure.
#include <platform/sys/error.h>
#include <platform/util/text.h>

#include "boleto/banco.h"
#include "boleto/banks/banrisul/bancobanrisul.h"
#include "boleto/boleto.h"
#include "boleto/detail/cnabfields.h"
#include "boleto/detail/strings.h"

namespace boleto {

namespace util = platform::util;
using namespace detail;

namespace {

Currency Valor(std::string_view l, long pos) { return ReadAmount(Copy(l, pos, 13)); }

TDateTime Data(std::string_view l, long pos) { return ReadDate(Copy(l, pos, 6), DateForm::ddmmyy); }

}  // namespace

void TOrviBanrisul::LerRetorno400(const TLinhasRetorno& retorno) {
    TOrviBoleto& b = Boleto();
    TOrviCedente& c = Cedente();
    const std::string_view h = retorno.empty() ? std::string_view() : retorno.front();
    if (ToInt(Copy(h, 77, 3), -1) != fpNumero)
        throw platform::sys::Exception("\"" + b.NomeArqRetorno + "\" não é um arquivo de retorno do(a) BANRISUL");
    std::string agencia = util::Trim(Copy(h, 27, 4));
    std::string conta = util::Trim(Copy(h, 31, 9));
    if (DigitsOnly(agencia + conta).size() == 12) {
        agencia = ZeroLeft(util::Trim(Copy(h, 27, 3)), 4);
        conta = util::Trim(Copy(h, 30, 9));
    }
    if (!b.LeCedenteRetorno) {
        if (agencia != DigitsOnly(c.Agencia()) || conta != DigitsOnly(c.CodigoCedente))
            throw platform::sys::Exception("Agência\\Conta do arquivo inválido");
    } else {
        c.Nome = util::Trim(Copy(h, 47, 30));
        c.SetCNPJCPF("");
        c.Convenio.clear();
        c.AgenciaDigito.clear();
        c.ContaDigito.clear();
        c.SetAgencia(agencia);
        c.SetConta(conta);
    }
    b.NumeroArquivo = static_cast<int>(ToInt(Copy(h, 386, 9), 0));
    b.DataArquivo = Data(h, 95);
    const int largura = fpTamanhoMaximoNossoNum;
    fpTamanhoMaximoNossoNum = 10;
    struct Devolve {
        int& campo;
        int valor;
        ~Devolve() { campo = valor; }
    } devolve{fpTamanhoMaximoNossoNum, largura};
    b.ListadeBoletos().Clear();

    for (std::size_t i = 1; i + 1 < retorno.size(); ++i) {
        const std::string_view l = retorno[i];
        if (Copy(l, 1, 1) != "1") continue;
        TOrviTitulo& t = b.CriarTituloNaLista();
        t.SetNossoNumero(Copy(l, 63, 10));
        t.SeuNumero.assign(Copy(l, 38, 25));
        t.NumeroDocumento = Copy(l, 117, 10);
        t.SetValorDocumento(Valor(l, 153));
        t.ValorAbatimento = Valor(l, 228);
        t.ValorDesconto = Valor(l, 241);
        t.ValorRecebido = Valor(l, 254);
        t.ValorPago = t.ValorRecebido;
        t.ValorMoraJuros = Valor(l, 267).ToDouble();
        t.ValorOutrosCreditos = Valor(l, 280);
        t.ValorDespesaCobranca = Valor(l, 176);
        t.ValorOutrasDespesas = Valor(l, 189);
        if (ToInt(Copy(l, 147, 6), 0) != 0) t.SetVencimento(Data(l, 147));
        if (ToInt(Copy(l, 296, 6), 0) != 0) t.DataCredito = Data(l, 296);
        t.DataOcorrencia = Data(l, 111);
        const int codigo = static_cast<int>(ToInt(Copy(l, 109, 2), 0));
        t.OcorrenciaOriginal.Tipo = CodOcorrenciaToTipo(codigo);
        t.OcorrenciaOriginal.DefinirCodigoRetorno(codigo);
        if (codigo == 3 || codigo == 16 || codigo == 18) {
            for (long pos = 383; pos <= 391; pos += 2) {
                const std::string m = Copy(l, pos, 2);
                if (m == "  ") continue;
                t.MotivoRejeicaoComando.push_back(m);
                t.DescricaoMotivoRejeicaoComando.push_back(
                    CodMotivoRejeicaoToDescricao(t.OcorrenciaOriginal.Tipo, util::Trim(m)));
            }
        }
    }
}

}  // namespace boleto
