# Delayed links for site/with-site --links, for the network benchmark: each edition's server gets
# an address of its own behind a link of its own, with a wirefilter (Debian's vde2) in the middle
# that delays, and may drop, the packets of both directions. Sourced by with-site inside its
# network namespace, not run.
#
#   program's namespace            wirefilter (user space)          server's namespace
#   tapkr0 10.1.0.1  <- vde_plug ->  -d RTT/2 -l LOSS  <- vde_plug ->  tapkr1 10.1.0.2  (Korean host)
#   tapus0 10.2.0.1  <- vde_plug ->  -d RTT/2 -l LOSS  <- vde_plug ->  tapus1 10.2.0.2  (English host)
#
# The servers live in a namespace of their own because an address of the program's own
# namespace would be reached through loopback, past the link. Static neighbour entries on both
# sides mean no ARP exchange is ever timed, and IPv6 is off on the taps so that no neighbour
# discovery or router solicitation crosses the link either.

# Starts the holder of the server's namespace and both links; sets site_netns (the command prefix
# that runs a command there), site_address (what the server binds) and site_hosts (the lines for
# /etc/hosts). $1 $2: round trips in ms of the Korean and English links; $3: loss in percent on
# each direction of both.
links_up() {
  local korean_rtt="$1" english_rtt="$2" loss="$3" holder
  command -v wirefilter >/dev/null && command -v dpipe >/dev/null && command -v vde_plug >/dev/null ||
    { echo "with-site: --links needs Debian's vde2 (wirefilter, dpipe, vde_plug)" >&2; exit 2; }
  # A process that only holds the server's network namespace open, for nsenter; it ends with the
  # shell's other jobs.
  unshare -n sleep infinity &
  holder=$!
  for _ in $(seq 100); do
    [ "$(readlink /proc/$holder/ns/net)" != "$(readlink /proc/self/ns/net)" ] && break
    sleep 0.02
  done
  site_netns=(nsenter -t "$holder" -n)
  "${site_netns[@]}" ip link set lo up
  link_up kr 1 "$korean_rtt" "$loss"
  link_up us 2 "$english_rtt" "$loss"
  site_address=0.0.0.0
  site_hosts="10.1.0.2 $korean other.example
10.2.0.2 $english"
}

# One link: tap${name}0 here at 10.$net.0.1, tap${name}1 in the server's namespace at 10.$net.0.2.
link_up() {
  local name="$1" net="$2" rtt="$3" loss="$4" near="tap${1}0" far="tap${1}1"
  local near_mac far_mac
  near_mac=$(printf '02:00:0a:%02x:00:01' "$net")
  far_mac=$(printf '02:00:0a:%02x:00:02' "$net")
  # wirefilter adds its delay to each direction: half the round trip each way. Its output on
  # stderr (a banner, and its interactive prompt) goes to the site's work folder.
  dpipe vde_plug "tap://$near" = wirefilter -d "$((rtt / 2))" -l "$loss" = \
    "${site_netns[@]}" vde_plug "tap://$far" 2>>"$work/links.out" &
  for _ in $(seq 200); do
    ip link show "$near" >/dev/null 2>&1 && "${site_netns[@]}" ip link show "$far" >/dev/null 2>&1 && break
    sleep 0.02
  done
  sysctl -qw "net.ipv6.conf.$near.disable_ipv6=1"
  ip link set "$near" address "$near_mac"
  ip addr add "10.$net.0.1/24" dev "$near"
  ip link set "$near" up
  ip neigh replace "10.$net.0.2" lladdr "$far_mac" dev "$near" nud permanent
  "${site_netns[@]}" sysctl -qw "net.ipv6.conf.$far.disable_ipv6=1"
  "${site_netns[@]}" ip link set "$far" address "$far_mac"
  "${site_netns[@]}" ip addr add "10.$net.0.2/24" dev "$far"
  "${site_netns[@]}" ip link set "$far" up
  "${site_netns[@]}" ip neigh replace "10.$net.0.1" lladdr "$near_mac" dev "$far" nud permanent
}
