// Transport: freight mode, carrier, withheld ICMS, vehicle, trailers,
// wagon, ferry and volumes with their seals.
#include "nfexmlwriter.h"

#include "nfexmlwriter_detail.h"

#include <fiscal/dfe/dfeutil.h>

namespace fiscal::nfe {

using namespace detail;
using namespace dfe;

namespace {
// Shared by the vehicle and the trailers, so both describe the RNTC field with the same text.
constexpr const char* kRNTC = "Registro Nacional de Transportador de Carga (ANTT)";
}

// The element is created unconditionally because modFrete is required even when nothing else about
// the transport is known. Single groups may be empty Nodes and lists may be empty; both are
// appended without a test. Wagon and ferry have to stay between the trailers and the volumes to
// keep the schema order.
Node TNFeXmlWriter::GerarGrupoTransp() {
  const TTransp& t = NFe.Transp;
  Node g = CriarElemento("transp");
  g.appendChild(Campo(tcStr, "X02", "modFrete", 1, 1, 1, ModalidadeFreteToStr(t.modFrete), "Modalidade do Frete"));
  g.appendChild(GerarGrupoTransporta());
  g.appendChild(GerarGrupoRetTransp());
  g.appendChild(GerarGrupoVeicTransp());
  AppendAll(g, GerarGrupoReboque());
  g.appendChild(Campo(tcStr, "X25a", "vagao", 1, 20, 0, t.vagao, "Identificação do vagão"));
  g.appendChild(Campo(tcStr, "X25b", "balsa", 1, 20, 0, t.balsa, "Identificação da balsa"));
  AppendAll(g, GerarGrupoVol());
  return g;
}

// Any one of the six carrier fields opens the group, and each is optional inside it, so a carrier
// known only by name gives a transporta with just xNome.
Node TNFeXmlWriter::GerarGrupoTransporta() {
  const TTransporta& c = NFe.Transp.Transporta;
  if (Blank(c.CNPJCPF) && Blank(c.xNome) && Blank(c.IE) && Blank(c.xEnder) && Blank(c.xMun) && Blank(c.UF))
    return Node();
  Node g = CriarElemento("transporta");
  if (!Blank(c.CNPJCPF)) g.appendChild(AdicionarCampoCNPJCPF("X04", "X05", c.CNPJCPF, true, true));
  g.appendChild(Campo(tcStr, "X06", "xNome", 1, 60, 0, c.xNome, "Razão social ou Nome"));
  // The exempt marker is text, so it bypasses both Digits and the registration check. The
  // comparison ignores surrounding spaces but not case: "isento" takes the other branch.
  if (Trim(c.IE) == "ISENTO") {
    g.appendChild(Campo(tcStr, "X07", "IE", 2, 14, 0, c.IE, "Inscrição Estadual"));
  } else {
    g.appendChild(Campo(tcStr, "X07", "IE", 2, 14, 0, Digits(c.IE), "Inscrição Estadual"));
    // Runs only when the option is on and a registration was given. The state is passed along
    // because each Brazilian state has its own format and check digits for the number.
    if (Opcoes().ValidarInscricoes && !c.IE.empty() && !ValidarIE(c.IE, c.UF))
      Alerta("X07", "IE", "Inscrição Estadual", kConteudoInvalido);
  }
  g.appendChild(Campo(tcStr, "X08", "xEnder", 1, 60, 0, c.xEnder, "Endereço Completo"));
  g.appendChild(Campo(tcStr, "X09", "xMun", 1, 60, 0, c.xMun, "Nome do município"));
  if (!Blank(c.UF)) {
    g.appendChild(Campo(tcStr, "X10", "UF", 1, 2, 0, c.UF, "Sigla da UF"));
    // The value has already been written; an unknown state adds an alert and does not remove the
    // element.
    if (!ValidarUF(c.UF)) Alerta("X10", "UF", "Sigla da UF", kConteudoInvalido);
  }
  return g;
}

// A single filled field opens the group, and then all six are required. With only CFOP set, the
// four amounts are still passed on as required fields with value zero. A cMunFG below 1 means no
// municipality was given.
Node TNFeXmlWriter::GerarGrupoRetTransp() {
  const TretTransp& r = NFe.Transp.retTransp;
  const Currency zero;
  if (r.vServ <= zero && r.vBCRet <= zero && r.pICMSRet <= zero && r.vICMSRet <= zero && Blank(r.CFOP) &&
      r.cMunFG < 1)
    return Node();
  Node g = CriarElemento("retTransp");
  g.appendChild(Campo(tcDe2, "X12", "vServ", 1, 15, 1, r.vServ,
                      "Valor total dos Serviços sob não incidência ou não Tributados pelo ICMS  / Valor do Serviço"));
  g.appendChild(Campo(tcDe2, "X13", "vBCRet", 1, 15, 1, r.vBCRet, "BC da Retenção do ICMS"));
  g.appendChild(Campo(tcDe2, "X14", "pICMSRet", 1, 5, 1, r.pICMSRet, "Alíquota da Retenção"));
  g.appendChild(Campo(tcDe2, "X15", "vICMSRet", 1, 15, 1, r.vICMSRet, "Valor do ICMS Retido"));
  g.appendChild(Campo(tcEsp, "X16", "CFOP", 4, 4, 1, Digits(r.CFOP), "CFOP"));
  // The code is an integer turned into text without padding, so an unset 0 reaches Campo as "0"
  // against a fixed length of 7.
  g.appendChild(Campo(tcStr, "X17", "cMunFG", 7, 7, 1, std::to_string(r.cMunFG), "Código do Município FG"));
  if (!ValidarMunicipio(r.cMunFG)) Alerta("X17", "cMunFG", "Código do Município FG", kConteudoInvalido);
  return g;
}

// State or RNTC alone is enough to open the group, and the plate then becomes required.
Node TNFeXmlWriter::GerarGrupoVeicTransp() {
  const TveicTransp& v = NFe.Transp.veicTransp;
  if (Blank(v.placa) && Blank(v.UF) && Blank(v.RNTC)) return Node();
  Node g = CriarElemento("veicTransp");
  g.appendChild(Campo(tcStr, "X19", "placa", 6, 7, 1, v.placa, "Placa do Veículo"));
  g.appendChild(Campo(tcStr, "X20", "UF", 2, 2, 0, v.UF, "Sigla da UF"));
  if (!v.UF.empty() && !ValidarUF(v.UF)) Alerta("X20", "UF", "Sigla da UF", kConteudoInvalido);
  g.appendChild(Campo(tcStr, "X21", "RNTC", 1, 20, 0, v.RNTC, kRNTC));
  return g;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoReboque() {
  std::vector<Node> out;
  const auto& list = NFe.Transp.Reboque;
  // More than five trailers raise an alert, but the loop below still writes each of them.
  if (list.Count() > 5) AlertaOcorrencias("X22", "reboque", "Reboque", 5);
  // There is no blank test per entry: each item in the list becomes a reboque, and an item without
  // a plate still has the plate as a required field.
  for (const auto& r : list) {
    Node g = CriarElemento("reboque");
    g.appendChild(Campo(tcStr, "X23", "placa", 6, 7, 1, r.placa, "Placa do Veículo"));
    g.appendChild(Campo(tcStr, "X24", "UF", 2, 2, 0, r.UF, "Sigla da UF"));
    if (!r.UF.empty() && !ValidarUF(r.UF)) Alerta("X24", "UF", "Sigla da UF", kConteudoInvalido);
    g.appendChild(Campo(tcStr, "X25", "RNTC", 1, 20, 0, r.RNTC, kRNTC));
    out.push_back(g);
  }
  return out;
}

std::vector<Node> TNFeXmlWriter::GerarGrupoVol() {
  std::vector<Node> out;
  const auto& list = NFe.Transp.Vol;
  // Goes by index because GerarGrupoLacres finds its volume by position, not by reference.
  for (int i = 0; i < list.Count(); ++i) {
    const auto& v = list[i];
    Node g = CriarElemento("vol");
    // Required, so it is passed on even when the quantity is 0; the other fields of the volume are
    // optional.
    g.appendChild(Campo(tcInt, "X27", "qVol", 1, 15, 1, v.qVol, "Quantidade de volumes transportados"));
    g.appendChild(Campo(tcStr, "X28", "esp", 1, 60, 0, v.esp, "Espécie dos volumes transportados"));
    g.appendChild(Campo(tcStr, "X29", "marca", 1, 60, 0, v.marca, "Marca dos volumes transportados"));
    g.appendChild(Campo(tcStr, "X30", "nVol", 1, 60, 0, v.nVol, "Numeração dos volumes transportados"));
    g.appendChild(Campo(tcDe3, "X31", "pesoL", 1, 15, 0, v.pesoL, "Peso Líquido (em kg)"));
    g.appendChild(Campo(tcDe3, "X32", "pesoB", 1, 15, 0, v.pesoB, "Peso Bruto (em kg)"));
    AppendAll(g, GerarGrupoLacres(i));
    out.push_back(g);
  }
  return out;
}

// The index must be valid in Vol, as it is when it comes from the loop in GerarGrupoVol; it is not
// checked here. A volume without seals gives an empty vector, which adds nothing to vol.
std::vector<Node> TNFeXmlWriter::GerarGrupoLacres(int i) {
  std::vector<Node> out;
  for (const auto& l : NFe.Transp.Vol[i].Lacres) {
    Node g = CriarElemento("lacres");
    g.appendChild(Campo(tcStr, "X34", "nLacre", 1, 60, 1, l.nLacre, "Número dos Lacres"));
    out.push_back(g);
  }
  return out;
}

}  // namespace fiscal::nfe
