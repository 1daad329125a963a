#pragma once
// TOrviBancoABCBrasil: the ABC Brasil layout (bank 246), created by the
// selector for cobBancoABCBrasil. Nosso número digit modulo 10 (weights 2
// and 1) over agency + carteira + number (10), free field agency (4) +
// carteira (3) + operation (7) + number (10) + digit, CNAB 400 remittance
// with guarantor ("5"), message ("20") and NF-e ("4") records, CNAB 240
// segments P, Q, R, S and Y-52.
#include <cstddef>
#include <cstdint>
#include <string>

#include "boleto/bancoclass.h"

namespace boleto {

class TOrviBancoABCBrasil : public TOrviBancoClass {
public:
    explicit TOrviBancoABCBrasil(TOrviBanco& owner);

    std::string GetLocalPagamento() override;
    std::string DefineCampoLivreCodigoBarras(const TOrviTitulo& t) override;
    std::string CalcularDigitoVerificador(const TOrviTitulo& t) override;
    std::string MontarCampoNossoNumero(const TOrviTitulo& t) override;
    std::string MontarCampoCodigoCedente(const TOrviTitulo& t) override;
    void GerarRegistroHeader400(int numeroRemessa, TStringList& remessa) override;
    void GerarRegistroTransacao400(TOrviTitulo& t, TStringList& remessa) override;
    void GerarRegistroTrailler400(TStringList& remessa) override;
    std::string GerarRegistroHeader240(int numeroRemessa) override;
    std::string GerarRegistroTransacao240(TOrviTitulo& t) override;
    std::string GerarRegistroTrailler240(TStringList& remessa) override;

    // The records that follow a CNAB 400 detail (each appends zero or more lines).
    void MontarRegistroBeneficiarioFinal400(const TOrviTitulo& t, TStringList& remessa);
    void MontarRegistroMensagem400(const TOrviTitulo& t, TStringList& remessa);
    void GerarRegistrosNFe(const TOrviTitulo& t, TStringList& remessa);

    void LerRetorno400(const TLinhasRetorno& retorno) override;
    void LerRetorno240(const TLinhasRetorno& retorno) override;
    TOrviTipoOcorrencia CodOcorrenciaToTipo(int codigo) override;
    std::string TipoOcorrenciaToCod(TOrviTipoOcorrencia tipo) override;
    std::string TipoOcorrenciaToDescricao(TOrviTipoOcorrencia tipo) override;
    std::string CodOcorrenciaToDescricao(int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, int codigo) override;
    std::string CodMotivoRejeicaoToDescricao(TOrviTipoOcorrencia tipo, const std::string& codigo) override;
    // The motive text in the group of the occurrence code the bank sent.
    static std::string DescricaoMotivo(const std::string& ocorrencia, const std::string& motivo);
    static std::size_t QuantidadeRejeicoes();

    static std::string CodigoMovimento400(TOrviTipoOcorrencia tipo);
    static std::string CodigoMovimento240(TOrviTipoOcorrencia tipo);
    // Segment S text: the first two lines of Mensagem, 70 columns each.
    static std::string MontarMensagemSegmentoS(const TOrviTitulo& t);

private:
    double vTotalTitulos = 0;  // cleared by the CNAB 400 header, read nowhere
    // The CNAB 240 remittance being written, started by its header: the last
    // record number of the batch and the titles by characteristic (simple,
    // linked, caucionada, discounted), totals in cents.
    int ISequencia = 0;
    std::int64_t fpQtdCobranca[4] = {};
    std::int64_t fpTotalCobrancaCentavos[4] = {};
};

}  // namespace boleto
