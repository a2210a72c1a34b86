<?xml version="1.0" encoding="utf-8"?>
<!DOCTYPE TS>
<TS version="2.1" language="en_US">
<context>
    <name>AdminCommands</name>
    <message>
        <source>获取错误</source>
        <translation>Query failed</translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation>Formatting done.</translation>
    </message>
    <message>
        <source>卡头正在格式化：等它回答后再结束，以便记录结果。</source>
        <translation>The card head is formatting: velkorctl ends once it answers, so that the outcome is recorded.</translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation>Unknown device. Cannot update.</translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation>Update stopped. The device may need to be updated again.</translation>
    </message>
    <message>
        <source>未发送（加 --force 仍会发送）</source>
        <translation>nothing sent (--force sends it anyway)</translation>
    </message>
    <message>
        <source>已中断：%1</source>
        <translation>interrupted: %1</translation>
    </message>
    <message>
        <source>卡上的所有文件都会丢失；确定要格式化请加上 --yes</source>
        <translation>every file on the card would be lost; add --yes</translation>
    </message>
    <message>
        <source>需要 --type N</source>
        <translation>--type N is needed</translation>
    </message>
</context>
<context>
    <name>AnsweringDevice</name>
    <message>
        <source>位于 %1 的设备报告的地址是 %2，无法确认它是哪一台设备。</source>
        <translation>the device at %1 reports the address %2; it cannot be told which device it is</translation>
    </message>
    <message>
        <source>位于 %1 的设备是 %2，不是 %3。</source>
        <translation>the device at %1 is %2, not %3</translation>
    </message>
    <message>
        <source>位于 %1 的设备 %2 的类型是 %3，不是目录中记录的 %4。</source>
        <translation>the device %2 at %1 is of type %3, not %4 as the catalogue records</translation>
    </message>
</context>
<context>
    <name>CAddDeviceCheck</name>
    <message>
        <source>设备存在</source>
        <translation>Device already added</translation>
    </message>
    <message>
        <source>设备已经存在。

如果要重新添加，请先删除原来的。</source>
        <translation>This device is already in the list.

To add it again, remove the existing entry first.</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设备添加错误，具体原因：
</source>
        <translation>Could not add the device. Reason:
</translation>
    </message>
    <message>
        <source>添加失败</source>
        <translation>Adding failed</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”固定IP“。</source>
        <translation>Could not add the device: it is set up for a fixed IP.</translation>
    </message>
    <message>
        <source>添加失败，这个设备被配置为了”U码“方式，由路由器自动分配IP地址。</source>
        <translation>Could not add the device: it is set up for U-code mode, with its IP address assigned by the router.</translation>
    </message>
    <message>
        <source>设备对应的U码已经被添加。

如果要重新添加，请先删除原来的。</source>
        <translation>A device with this U-code is already in the list.

To add it again, remove the existing entry first.</translation>
    </message>
    <message>
        <source>设备类型：[%1].
此版本客户端无法识别。
建议询问经销商获取新版本的客户端。</source>
        <translation>Device type: [%1].
This version of the client does not know this type.
Ask your dealer for a newer version of the client.</translation>
    </message>
    <message>
        <source>添加的设备为：</source>
        <translation>New device: </translation>
    </message>
    <message>
        <source>
设备添加成功！</source>
        <translation>
Device added.</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>设备添加失败。</source>
        <translation>Could not add the device.</translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读，无法添加设备。</source>
        <translation>The catalogue is read-only while the plant database is away: the device cannot be added.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>正在寻找设备</source>
        <translation>Searching for the device</translation>
    </message>
    <message>
        <source>没有找设备，请确认已连接到了路由器。</source>
        <translation>No device found. Make sure it is connected to the router.</translation>
    </message>
    <message>
        <source>这个设备使用固定IP %1，请在“固定IP”页添加</source>
        <translation>This device uses the fixed IP %1; add it on the "Fixed IP" tab.</translation>
    </message>
</context>
<context>
    <name>CAddUdiskFast</name>
    <message>
        <source>添加一个Velkor Nav设备</source>
        <translation>Add a Velkor Nav Device</translation>
    </message>
    <message>
        <source>设备U码方式添加</source>
        <translation>Add by U-code</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;找到设备上标识的&lt;span style=" font-weight:600; color:#ff0000;"&gt;三位U码&lt;/span&gt;，输入进去。&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强烈建议&lt;/span&gt;用此种方法！可满足99%用户需求！&lt;/p&gt;&lt;p&gt;并非所有设备都支持U码的方式。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Find the &lt;span style=" font-weight:600; color:#ff0000;"&gt;three-character U-code&lt;/span&gt; marked on the device and enter it.&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;Strongly recommended:&lt;/span&gt; this way suits 99% of users!&lt;/p&gt;&lt;p&gt;Not all devices support U-codes.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>正在查找指定的设备.......</source>
        <translation>Searching for the device.......</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>根据固定IP地址添加</source>
        <translation>Add by Fixed IP</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1.这个是&lt;span style=" font-weight:600; color:#ff0000;"&gt;高级操作&lt;/span&gt;。建议使用“U码”方式添加。&lt;/p&gt;&lt;p&gt;2.务必避开路由器的DHCP地址池，使用地址池之外的IP地址。具体请查看路由器的说明。如果有必要请设置路由器。&lt;/p&gt;&lt;p&gt;3.如果IP地址与路由器DHCP冲突可能导致无法正常通信。&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4.并非所有型号的Velkor Nav设备支持指定IP地址。如不支持请用U码。&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5.如果添加失败，请PING一下IP地址，看是否能到达。&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;1. This is an &lt;span style=" font-weight:600; color:#ff0000;"&gt;advanced setup&lt;/span&gt;. Adding by U-code is recommended.&lt;/p&gt;&lt;p&gt;2. Be sure to use an IP address outside the router's DHCP pool. See the router's manual for details, and change the router's settings if needed.&lt;/p&gt;&lt;p&gt;3. An IP address that clashes with the router's DHCP can stop the device from communicating.&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;4. Not every Velkor Nav model supports a fixed IP address. If yours does not, use the U-code.&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;5. If adding fails, ping the IP address to see whether it can be reached.&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>被添加的设备要保证加入了路由器。</source>
        <translation>The device to add must already be connected to the router.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
</context>
<context>
    <name>CUdiskMgr</name>
    <message>
        <source>设备列表中已没有这台设备。</source>
        <translation>This device is no longer in the device list.</translation>
    </message>
    <message>
        <source>设备列表中已有 %1。</source>
        <translation>%1 is already in the device list.</translation>
    </message>
    <message>
        <source>设备列表未能保存，请重试。</source>
        <translation>The device list could not be saved; please try again.</translation>
    </message>
</context>
<context>
    <name>CatalogueCommands</name>
    <message>
        <source>不在设备列表中</source>
        <translation>not in the catalogue</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation>Could not rename the device. Please try again.</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>Could not delete. Please try again.</translation>
    </message>
    <message>
        <source>不是可用的设备名称（1 到 256 个字符，不含 ? \ * | &lt; &gt; : / 和空格）</source>
        <translation>not a device name (1 to 256 characters, none of ? \ * | &lt; &gt; : / or a space)</translation>
    </message>
</context>
<context>
    <name>CBorcastFindIp</name>
    <message>
        <source>没有在本电脑发现网卡设备。</source>
        <translation>No network adapter found on this computer.</translation>
    </message>
    <message>
        <source>建立通信失败（1）。</source>
        <translation>Could not open the connection (1).</translation>
    </message>
    <message>
        <source>建立通信失败（2）。</source>
        <translation>Could not open the connection (2).</translation>
    </message>
    <message>
        <source>可以找到设备，但没有响应主机的询问。</source>
        <translation>The device was found but does not answer this computer's queries.</translation>
    </message>
    <message>
        <source>设备返回了不可识别的认证。</source>
        <translation>The device returned an identity that cannot be recognised.</translation>
    </message>
    <message>
        <source>设备报告的地址“%1”不是可用的 IPv4 单播地址。</source>
        <translation>The address the device reports, "%1", is not a usable IPv4 unicast address.</translation>
    </message>
    <message>
        <source>有多台设备回答U码 %1：%2。无法确定是哪一台，没有继续。</source>
        <translation>More than one device answers for U-code %1: %2. It cannot be told which one is meant; nothing was done.</translation>
    </message>
    <message>
        <source>、</source>
        <translation>, </translation>
    </message>
</context>
<context>
    <name>CDlgAbout</name>
    <message>
        <source>软件信息</source>
        <translation>Software</translation>
    </message>
    <message>
        <source>Velkor Nav：无线U盘管理客户端。添加设备，浏览、上传和下载文件，查看设备属性，更新设备固件，同步文件夹。</source>
        <translation>Velkor Nav: the client for wireless USB disks. Add devices; browse, upload and download files; view device properties; update device firmware; sync folders.</translation>
    </message>
    <message>
        <source>鸣谢</source>
        <translation>Thanks</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;感谢广大用户！&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;Thanks to all our users!&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>连接一切，一切互联。</source>
        <translation>Connect everything, everything connected.</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>关于..</source>
        <translation>About..</translation>
    </message>
</context>
<context>
    <name>CDlgAddToRouter</name>
    <message>
        <source>设备连接路由器</source>
        <translation>Connect a Device to the Router</translation>
    </message>
    <message>
        <source>无线U盘</source>
        <translation>Wireless USB disk</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将终端设备连接到WiFi路由器。&lt;/p&gt;&lt;p&gt;1.将U盘插入电脑，待电脑识别，并打开这个U盘；&lt;/p&gt;&lt;p&gt;2.在U盘的目录下，新建一个文本文件：wifi.txt；&lt;/p&gt;&lt;p&gt;3.打开这个文件，在这个文件中填写wifi账号密码，&lt;/p&gt;&lt;p&gt;如：要加入的路由器为：&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;我的路由器&lt;/span&gt;（账号：）&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt;（密码：）&lt;/p&gt;&lt;p&gt;那么则在文本文件中写入：&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;我的路由器&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;保存退出即可。&lt;/p&gt;&lt;p&gt;4.将U盘重新插拔；&lt;/p&gt;&lt;p&gt;5.如果U盘成功连接到了路由器，其指示灯会指示信号。否则指示灯会以“流水灯”方式以表示正在搜索。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Follow these steps to connect the device to your Wi-Fi router.&lt;/p&gt;&lt;p&gt;1. Plug the USB disk into the computer, wait until the computer recognises it, and open it;&lt;/p&gt;&lt;p&gt;2. In the USB disk's top folder, create a text file named wifi.txt;&lt;/p&gt;&lt;p&gt;3. Open the file and write the Wi-Fi name and password into it.&lt;/p&gt;&lt;p&gt;For example, if the router to join is:&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;MyRouter&lt;/span&gt; (Wi-Fi name)&lt;/p&gt;&lt;p&gt;&lt;span style=" color:#ff0000;"&gt;12345678&lt;/span&gt; (password)&lt;/p&gt;&lt;p&gt;then write into the text file:&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;MyRouter&lt;/span&gt;&lt;/p&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;12345678&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Save the file and close it.&lt;/p&gt;&lt;p&gt;4. Unplug the USB disk and plug it in again;&lt;/p&gt;&lt;p&gt;5. Once the USB disk has joined the router, its light shows the signal. Until then the lights run in sequence to show that it is searching.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>复制一个实例文件到剪切板</source>
        <translation>Copy a Sample File to the Clipboard</translation>
    </message>
    <message>
        <source>RS232文件服务器</source>
        <translation>RS232 file server</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;请按照以下步骤将RS232文件服务器连接路由器。&lt;/p&gt;&lt;p&gt;1.开机RS232文件服务器设备；&lt;/p&gt;&lt;p&gt;2.打开“参数设置”-&amp;gt;WiFi网络；&lt;/p&gt;&lt;p&gt;3.按照提示输入WiFi账号密码；&lt;/p&gt;&lt;p&gt;4.保存退出，返回到主界面，观察网络连接处是否提示连接成功。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Follow these steps to connect the RS232 file server to the router.&lt;/p&gt;&lt;p&gt;1. Switch the RS232 file server on;&lt;/p&gt;&lt;p&gt;2. Open "Settings" -&amp;gt; Wi-Fi network;&lt;/p&gt;&lt;p&gt;3. Enter the Wi-Fi name and password as prompted;&lt;/p&gt;&lt;p&gt;4. Save and exit, go back to the main screen and check that the network status shows the connection succeeded.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>OK</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>找不到示例文件：%1</source>
        <translation>Sample file not found: %1</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>一个名为：wifi.txt的文件已经放到剪切板了。
请打开无线U盘，并右键将其粘贴。
粘贴后，请根据实际情况修改wifi账号密码。</source>
        <translation>A file named wifi.txt is now on the clipboard.
Open the wireless USB disk, right-click and paste it there.
Then change the Wi-Fi name and password in it to your own.</translation>
    </message>
</context>
<context>
    <name>CDlgCompare</name>
    <message>
        <source>与本地文件比较</source>
        <translation>Compare with Local File</translation>
    </message>
    <message>
        <source>设备：%1
本地：%2</source>
        <translation>Device: %1
Local: %2</translation>
    </message>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation>%1: first differing byte at offset %2</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>Comparing…</translation>
    </message>
</context>
<context>
    <name>CDlgConnectDev</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>重试</source>
        <translation>Retry</translation>
    </message>
    <message>
        <source>正在查找...</source>
        <translation>Searching...</translation>
    </message>
    <message>
        <source>没找到设备.请检查设备信号。</source>
        <translation>Device not found. Check the device's signal.</translation>
    </message>
    <message>
        <source>错误，原因为：</source>
        <translation>Error. Reason: </translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>The IP address has changed since the device was set up.</translation>
    </message>
    <message>
        <source>查找 %1</source>
        <translation>Find %1</translation>
    </message>
    <message>
        <source>将 %1 加入设备列表</source>
        <translation>Add %1 to the device list</translation>
    </message>
    <message>
        <source>只读查看 %1 的文件</source>
        <translation>View the files of %1 (read-only)</translation>
    </message>
    <message>
        <source>正在查找 %1...</source>
        <translation>Searching for %1...</translation>
    </message>
    <message>
        <source>没有找到 %1。</source>
        <translation>%1 was not found.</translation>
    </message>
    <message>
        <source>%1 现在的地址是 %2。</source>
        <translation>%1 now answers at %2.</translation>
    </message>
    <message>
        <source>将设备列表中的地址改为 %1</source>
        <translation>Change its address in the device list to %1</translation>
    </message>
</context>
<context>
    <name>CDlgDevProperty</name>
    <message>
        <source>设备属性</source>
        <translation>Device Properties</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>类型：</source>
        <translation>Type:</translation>
    </message>
    <message>
        <source>版本：</source>
        <translation>Version:</translation>
    </message>
    <message>
        <source>U码：</source>
        <translation>U-code:</translation>
    </message>
    <message>
        <source>备注：</source>
        <translation>Note:</translation>
    </message>
    <message>
        <source>连接</source>
        <translation>Connection</translation>
    </message>
    <message>
        <source>WiFi：</source>
        <translation>Wi-Fi:</translation>
    </message>
    <message>
        <source>IP地址：</source>
        <translation>IP address:</translation>
    </message>
    <message>
        <source>信号质量：</source>
        <translation>Signal quality:</translation>
    </message>
    <message>
        <source>存储</source>
        <translation>Storage</translation>
    </message>
    <message>
        <source>存储大小：</source>
        <translation>Capacity:</translation>
    </message>
    <message>
        <source>存储已用：</source>
        <translation>Used:</translation>
    </message>
    <message>
        <source>存储剩余：</source>
        <translation>Free:</translation>
    </message>
    <message>
        <source>可用：</source>
        <translation>Available:</translation>
    </message>
    <message>
        <source>设备配置</source>
        <translation>Device Settings</translation>
    </message>
    <message>
        <source>重启设备</source>
        <translation>Restart Device</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>Reading...</translation>
    </message>
    <message>
        <source>硬件:%1  软件:%2</source>
        <translation>Hardware: %1  Software: %2</translation>
    </message>
    <message>
        <source>获取错误：无法读取</source>
        <translation>Query failed: cannot be read</translation>
    </message>
</context>
<context>
    <name>CDlgFastUpdate</name>
    <message>
        <source>更新 Velkor Nav 设备（OTA）</source>
        <translation>Update a Velkor Nav Device (OTA)</translation>
    </message>
    <message>
        <source>设备类型：</source>
        <translation>Device type:</translation>
    </message>
    <message>
        <source>当前版本：</source>
        <translation>Current version:</translation>
    </message>
    <message>
        <source>更新版本：</source>
        <translation>New version:</translation>
    </message>
    <message>
        <source>等待操作...</source>
        <translation>Waiting...</translation>
    </message>
    <message>
        <source>开始更新</source>
        <translation>Start Update</translation>
    </message>
    <message>
        <source>此更新是OTA方式，须在设备能通过网络通信时进行。设备没有联网或由于故障无法联网时，这里无法更新，需要在设备上手动更新。更新完毕后需要重启设备：将设备断电再上电。</source>
        <translation>This is an over-the-air (OTA) update: it works while the device can be reached over the network. A device that is not on the network, or cannot join it because of a fault, cannot be updated here and has to be updated by hand. After the update, restart the device by switching its power off and on again.</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>正在获取...</source>
        <translation>Reading...</translation>
    </message>
    <message>
        <source>正在获取设备信息...</source>
        <translation>Reading the device information...</translation>
    </message>
    <message>
        <source>无法获取信息</source>
        <translation>Could not read the device information</translation>
    </message>
    <message>
        <source>未知设备。无法更新。</source>
        <translation>Unknown device. Cannot update.</translation>
    </message>
    <message>
        <source>未知文件</source>
        <translation>Unknown file</translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation>No firmware image found.</translation>
    </message>
    <message>
        <source>发送“%1”可能使设备无法工作。确定要发送吗？</source>
        <translation>Sending "%1" may leave the device unable to work. Send it anyway?</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>正准备升级。</source>
        <translation>Preparing the update.</translation>
    </message>
    <message>
        <source>正在更新设备，现在停止会使更新不完整。
确定要停止吗？</source>
        <translation>The device is being updated; stopping now leaves the update incomplete.
Stop anyway?</translation>
    </message>
    <message>
        <source>更新已停止。设备可能需要重新更新。</source>
        <translation>Update stopped. The device may need to be updated again.</translation>
    </message>
    <message>
        <source>更新已停止</source>
        <translation>Update stopped</translation>
    </message>
    <message>
        <source>选择文件…</source>
        <translation>Choose File…</translation>
    </message>
    <message>
        <source>升级文件 (%1)</source>
        <translation>Firmware image (%1)</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>选择升级文件</source>
        <translation>Choose a Firmware Image</translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation>The chosen file is not a valid firmware image.</translation>
    </message>
    <message>
        <source>正在检查升级文件...</source>
        <translation>Checking the firmware image...</translation>
    </message>
</context>
<context>
    <name>CDlgFav</name>
    <message>
        <source>添加快捷方式</source>
        <translation>Add Shortcut</translation>
    </message>
    <message>
        <source>路径：</source>
        <translation>Path:</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>添加</source>
        <translation>Add</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgFileInfo</name>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>%1	 %2 
路径	 %3 
大小	 %4 
</source>
        <translation>%1	 %2 
Path	 %3 
Size	 %4 
</translation>
    </message>
    <message>
        <source>文件名</source>
        <translation>File name</translation>
    </message>
    <message>
        <source>目录</source>
        <translation>Folder</translation>
    </message>
</context>
<context>
    <name>CDlgFindDevice</name>
    <message>
        <source>查找设备</source>
        <translation>Find Device</translation>
    </message>
    <message>
        <source>正在查找设备...</source>
        <translation>Searching for the device...</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation>Device not found. Check it and try again.</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>The IP address has changed since the device was set up.</translation>
    </message>
</context>
<context>
    <name>CDlgLibrary</name>
    <message>
        <source>服务机床请求(&amp;Q)…</source>
        <translation>Serve machine re&amp;quests…</translation>
    </message>
    <message>
        <source>自动回复机床上保存的程序请求，并把机床上修改的程序收回程序库</source>
        <translation>Answer the program requests saved at the machines, and collect the programs changed there into the library</translation>
    </message>
    <message>
        <source>程序库</source>
        <translation>Program Library</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Programs</translation>
    </message>
    <message>
        <source>选择一个版本查看其内容，选择两个版本查看其差异</source>
        <translation>Select one revision to see its text, two to see their differences</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>用户</source>
        <translation>User</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>来源</source>
        <translation>Source</translation>
    </message>
    <message>
        <source>SHA-256</source>
        <translation>SHA-256</translation>
    </message>
    <message>
        <source>内容</source>
        <translation>Text</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>选择两个版本查看其差异</source>
        <translation>Select two revisions to see their differences</translation>
    </message>
    <message>
        <source>批准</source>
        <translation>Approve</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>Devices:</translation>
    </message>
    <message>
        <source>设备文件夹：</source>
        <translation>Device folder:</translation>
    </message>
    <message>
        <source>批准(&amp;P)</source>
        <translation>&amp;Approve</translation>
    </message>
    <message>
        <source>有效的批准：</source>
        <translation>Approvals in force:</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>设备文件夹</source>
        <translation>Device folder</translation>
    </message>
    <message>
        <source>撤销批准(&amp;W)</source>
        <translation>&amp;Withdraw Approval</translation>
    </message>
    <message>
        <source>批准记录：</source>
        <translation>Approval history:</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>添加(&amp;A)…</source>
        <translation>&amp;Add…</translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1 r%2 已批准用于 %3（%4）</source>
        <translation>%1 r%2 approved for %3 (%4)</translation>
    </message>
    <message>
        <source>%1 r%2 已是 %3 的批准版本，未作更改</source>
        <translation>%1 r%2 is the approved revision for %3 already; nothing changed</translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation>%1 is the same as the latest revision, %2; not added</translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation>%1: the approval for %2 is withdrawn</translation>
    </message>
    <message>
        <source>%1（只显示前 4 MiB）</source>
        <translation>%1 (the first 4 MiB shown)</translation>
    </message>
    <message>
        <source>%1：二进制文件，不显示内容</source>
        <translation>%1: a binary file; its contents are not shown</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation>Added %1</translation>
    </message>
    <message>
        <source>批准 %1 %2 用于设备 %3，放在设备文件夹 %4？</source>
        <translation>Approve %1 %2 for device %3, in the device folder %4?</translation>
    </message>
    <message>
        <source>撤销 %1 对设备 %2 的批准？</source>
        <translation>Withdraw the approval of %1 for device %2?</translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation>Withdraw Approval</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>Comparing…</translation>
    </message>
    <message>
        <source>正在添加…</source>
        <translation>Adding…</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>添加到程序库</source>
        <translation>Add to the Program Library</translation>
    </message>
    <message>
        <source>版本说明（可不填）：</source>
        <translation>Revision comment (optional):</translation>
    </message>
    <message>
        <source>请在有效的批准中选择要撤销的设备</source>
        <translation>Select the devices to withdraw among the approvals in force</translation>
    </message>
    <message>
        <source>请在设备列表中勾选要批准的设备</source>
        <translation>Tick the devices to approve it for in the device list</translation>
    </message>
    <message>
        <source>请选择一个要批准的版本</source>
        <translation>Select one revision to approve</translation>
    </message>
    <message>
        <source>选择一个版本查看其内容</source>
        <translation>Select one revision to see its text</translation>
    </message>
    <message>
        <source>把批准的版本发送到勾选的设备：先看计划，在机床上已修改的文件逐个询问</source>
        <translation>Send the approved revisions to the ticked devices: the plan first, and a question for each file modified at the machine</translation>
    </message>
    <message>
        <source>发布(&amp;E)…</source>
        <translation>R&amp;elease…</translation>
    </message>
    <message>
        <source>请先勾选要发布到的设备。</source>
        <translation>Tick the devices to release to first.</translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation>Group %1</translation>
    </message>
    <message>
        <source>设备 × 程序</source>
        <translation>Devices × programs</translation>
    </message>
    <message>
        <source>设备组(&amp;G)…</source>
        <translation>&amp;Groups…</translation>
    </message>
    <message>
        <source>新建设备组，加入或移出设备</source>
        <translation>Make groups of devices, add devices to them or take them out</translation>
    </message>
    <message>
        <source>待审核</source>
        <translation>Pending review</translation>
    </message>
    <message>
        <source>待审核 (%1)</source>
        <translation>Pending review (%1)</translation>
    </message>
</context>
<context>
    <name>CDlgJournal</name>
    <message>
        <source>传输记录</source>
        <translation>Transfer Journal</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>操作：</source>
        <translation>Operation:</translation>
    </message>
    <message>
        <source>结果：</source>
        <translation>Result:</translation>
    </message>
    <message>
        <source>从：</source>
        <translation>From:</translation>
    </message>
    <message>
        <source>yyyy-MM-dd</source>
        <translation>yyyy-MM-dd</translation>
    </message>
    <message>
        <source>到：</source>
        <translation>To:</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>导出CSV...</source>
        <translation>Export CSV...</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>全部</source>
        <translation>All</translation>
    </message>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>无法读取传输记录：%1</source>
        <translation>Cannot read the transfer journal: %1</translation>
    </message>
    <message>
        <source>显示 %1 条，共 %2 条</source>
        <translation>Showing %1 of %2 records</translation>
    </message>
    <message>
        <source>无法写入文件：%1</source>
        <translation>Cannot write the file: %1</translation>
    </message>
    <message>
        <source>导出CSV</source>
        <translation>Export CSV</translation>
    </message>
    <message>
        <source>CSV 文件 (*.csv)</source>
        <translation>CSV files (*.csv)</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>Reading…</translation>
    </message>
</context>
<context>
    <name>CDlgLeftover</name>
    <message>
        <source>未上传的修改</source>
        <translation>Unsent Changes</translation>
    </message>
    <message>
        <source>上次编辑时，下面这个设备文件的修改没有上传到设备：</source>
        <translation>When this device file was last edited, the changes were not uploaded to the device:</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>文件：</source>
        <translation>File:</translation>
    </message>
    <message>
        <source>修改时间：</source>
        <translation>Modified:</translation>
    </message>
    <message>
        <source>本地副本：</source>
        <translation>Local copy:</translation>
    </message>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>先检查设备上的文件在此期间是否被改动，再上传这份修改</source>
        <translation>Check whether the file on the device changed in the meantime, then upload these changes</translation>
    </message>
    <message>
        <source>打开</source>
        <translation>Open</translation>
    </message>
    <message>
        <source>在编辑器中打开这份修改，保存后上传</source>
        <translation>Open these changes in the editor; they are uploaded when saved</translation>
    </message>
    <message>
        <source>丢弃</source>
        <translation>Discard</translation>
    </message>
    <message>
        <source>删除这份修改；设备上的文件保持不变</source>
        <translation>Delete these changes; the file on the device stays as it is</translation>
    </message>
</context>
<context>
    <name>CDlgNewFolder</name>
    <message>
        <source>新建一个文件夹</source>
        <translation>New Folder</translation>
    </message>
    <message>
        <source>文件夹名字：</source>
        <translation>Folder name:</translation>
    </message>
    <message>
        <source>日期命名</source>
        <translation>Name by Date</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgOrigin</name>
    <message>
        <source>来源</source>
        <translation>Origin</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>PC</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Action</translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation>Local file</translation>
    </message>
    <message>
        <source>来源：%1</source>
        <translation>Origin: %1</translation>
    </message>
    <message>
        <source>正在读取设备上的文件 %1 …</source>
        <translation>Reading %1 from the device…</translation>
    </message>
    <message>
        <source>无法读取设备上的文件 %1：%2</source>
        <translation>Cannot read %1 from the device: %2</translation>
    </message>
    <message>
        <source>无法读取传输日志。</source>
        <translation>Cannot read the transfer journal.</translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与本电脑日志中的任何发送记录都不一致。</source>
        <translation>%1 on the device (SHA-256 %2) matches nothing this PC's journal records as sent.</translation>
    </message>
    <message>
        <source>设备上的 %1（SHA-256 %2）与下列发送记录的内容一致：</source>
        <translation>%1 on the device (SHA-256 %2) has the content of these transfers:</translation>
    </message>
    <message>
        <source>程序库：%1</source>
        <translation>Library: %1</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
</context>
<context>
    <name>CDlgPopSendFiles</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>查找文件[%1]：%2个.</source>
        <translation>Finding files [%1]: %2 found.</translation>
    </message>
    <message>
        <source>正在下载文件.</source>
        <translation>Downloading files.</translation>
    </message>
    <message>
        <source>正在发送文件</source>
        <translation>Uploading files</translation>
    </message>
    <message>
        <source>没有文件需要下载。</source>
        <translation>No files to download.</translation>
    </message>
    <message>
        <source>没有文件需要发送。</source>
        <translation>No files to upload.</translation>
    </message>
    <message>
        <source>文件搜索错误，网络错误</source>
        <translation>Finding files failed: network error</translation>
    </message>
    <message>
        <source>文件搜索错误。</source>
        <translation>Finding files failed.</translation>
    </message>
    <message>
        <source>%1个文件传输失败：</source>
        <translation>%1 file(s) failed to transfer:</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <comment>file: reason</comment>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>正在退出，稍等...</source>
        <translation>Stopping, please wait...</translation>
    </message>
    <message>
        <source>传输停滞，正在重试（第%1次）</source>
        <translation>Transfer stalled, retrying (attempt %1)</translation>
    </message>
    <message>
        <source>%1分%2秒</source>
        <translation>%1 min %2 s</translation>
    </message>
    <message>
        <source>正在检查目标位置的同名文件…</source>
        <translation>Looking for files of the same name at the target…</translation>
    </message>
    <message>
        <source>无法检查目标位置：%1</source>
        <translation>Cannot check the target: %1</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>跳过</source>
        <translation>Skip</translation>
    </message>
    <message>
        <source>全部替换</source>
        <translation>Replace All</translation>
    </message>
    <message>
        <source>全部跳过</source>
        <translation>Skip All</translation>
    </message>
    <message>
        <source>文件已存在</source>
        <translation>File Exists</translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用设备上的文件替换它吗？</source>
        <translation>"%1" already exists on this PC.
Replace it with the file from the device?</translation>
    </message>
    <message>
        <source>本地文件</source>
        <translation>On this PC</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>On the device</translation>
    </message>
    <message>
        <source>设备上已经有“%1”。
要用本地文件替换它吗？</source>
        <translation>"%1" already exists on the device.
Replace it with the file from this PC?</translation>
    </message>
    <message>
        <source>另有%1个文件也已存在。</source>
        <translation>%1 more file(s) exist as well.</translation>
    </message>
    <message>
        <source>下载已取消</source>
        <translation>Download cancelled</translation>
    </message>
    <message>
        <source>下载完成</source>
        <translation>Download finished</translation>
    </message>
    <message>
        <source>上传已取消</source>
        <translation>Upload cancelled</translation>
    </message>
    <message>
        <source>上传完成</source>
        <translation>Upload finished</translation>
    </message>
    <message>
        <source>%1：%2 成功，%3 失败，%4 跳过</source>
        <translation>%1: %2 done, %3 failed, %4 skipped</translation>
    </message>
    <message>
        <source>当前文件：%1</source>
        <translation>Now: %1</translation>
    </message>
    <message>
        <source>剩余时间：约%1</source>
        <translation>About %1 left</translation>
    </message>
    <message>
        <source>正在重试（第%1次）：%2</source>
        <translation>Retrying (attempt %1): %2</translation>
    </message>
    <message>
        <source>已用时：%1</source>
        <translation>Elapsed: %1</translation>
    </message>
    <message>
        <source>已用时：%1，速度：%2/秒</source>
        <translation>Elapsed: %1, speed: %2/s</translation>
    </message>
    <message>
        <source>本地已经有“%1”。
要用 %2 上的文件替换它吗？</source>
        <translation>&quot;%1&quot; already exists on this PC.
Replace it with the file on %2?</translation>
    </message>
    <message>
        <source>%1 上已经有“%2”。
要用本地文件替换它吗？</source>
        <translation>&quot;%2&quot; already exists on %1.
Replace it with the local file?</translation>
    </message>
</context>
<context>
    <name>CDlgRename</name>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>名字：</source>
        <translation>Name:</translation>
    </message>
    <message>
        <source>确定</source>
        <translation>OK</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CDlgSendTo</name>
    <message>
        <source>发送到设备</source>
        <translation>Send to Device</translation>
    </message>
    <message>
        <source>设备：</source>
        <translation>Device:</translation>
    </message>
    <message>
        <source>目标文件夹：</source>
        <translation>Target folder:</translation>
    </message>
    <message>
        <source>发送 %1 个文件：</source>
        <translation>Send %1 file(s): </translation>
    </message>
    <message>
        <source>，</source>
        <comment>between file names</comment>
        <translation>, </translation>
    </message>
    <message>
        <source>发送 %1 个文件和文件夹：</source>
        <translation>Send %1 files and folders: </translation>
    </message>
</context>
<context>
    <name>CDlgSettings</name>
    <message>
        <source>设置</source>
        <translation>Settings</translation>
    </message>
    <message>
        <source>语言</source>
        <translation>Language</translation>
    </message>
    <message>
        <source>界面语言：</source>
        <translation>Interface language:</translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。</source>
        <translation>Changes take effect the next time the client starts.</translation>
    </message>
    <message>
        <source>跟随系统</source>
        <translation>Follow the system</translation>
    </message>
    <message>
        <source>编辑器</source>
        <translation>Editor</translation>
    </message>
    <message>
        <source>“编辑”设备上的文件时，用下面的程序打开它的本地副本：</source>
        <translation>When you "Edit" a file on a device, open its local copy with:</translation>
    </message>
    <message>
        <source>桌面为这类文件设定的程序</source>
        <translation>The desktop's application for the file type</translation>
    </message>
    <message>
        <source>这个命令：</source>
        <translation>This command:</translation>
    </message>
    <message>
        <source>浏览…</source>
        <translation>Browse…</translation>
    </message>
    <message>
        <source>文件的路径放在命令中 %f 的位置；没有 %f 时放在命令最后。含空格的部分请加引号。</source>
        <translation>The file's path goes where the command has %f, or at the end when it has none. Quote parts that contain spaces.</translation>
    </message>
    <message>
        <source>选择编辑器</source>
        <translation>Choose Editor</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>工厂数据库</source>
        <translation>Plant database</translation>
    </message>
</context>
<context>
    <name>CDlgSyncPreview</name>
    <message>
        <source>同步预览</source>
        <translation>Sync Preview</translation>
    </message>
    <message>
        <source>确认并开始监视</source>
        <translation>Confirm and Start Monitoring</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，第一轮不删除U盘上的文件。</source>
        <translation>The folder holds no files: the first cycle deletes nothing on the devices.</translation>
    </message>
    <message>
        <source>共上传 %1 个文件，删除 %2 个文件。</source>
        <translation>%1 file(s) to upload, %2 file(s) to delete in all.</translation>
    </message>
    <message>
        <source>%1：无法读取设备上的文件（%2）。本次监视不会删除这台设备上的文件。</source>
        <translation>%1: cannot read the files on the device (%2). This monitoring run deletes nothing on this device.</translation>
    </message>
    <message>
        <source>%1：已是最新，不做改动。</source>
        <translation>%1: up to date, nothing to change.</translation>
    </message>
    <message>
        <source>上传 %1 个文件</source>
        <translation>Upload %1 file(s)</translation>
    </message>
    <message>
        <source>删除 %1 个文件</source>
        <translation>Delete %1 file(s)</translation>
    </message>
    <message>
        <source>不删除文件（目录是空的）</source>
        <translation>Delete nothing (the folder is empty)</translation>
    </message>
    <message>
        <source>另有 %1 个文件无法上传，原因见上。</source>
        <translation>%1 more file(s) cannot be uploaded: the reasons are listed above.</translation>
    </message>
    <message>
        <source>无法上传 %1 个文件</source>
        <translation>Cannot upload %1 file(s)</translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>共上传 %1 个文件，替换 %2 个文件，删除 %3 个文件。</source>
        <translation>%1 file(s) to upload, %2 file(s) to replace, %3 file(s) to delete in all.</translation>
    </message>
    <message>
        <source>替换设备上的 %1 个文件</source>
        <translation>Replace %1 file(s) on the device</translation>
    </message>
    <message>
        <source>监视开始后，第一轮同步会做下面这些事。设备上的文件只有在您确认后才会被替换或删除。</source>
        <translation>Once monitoring starts, the first sync cycle does what is listed below. Files on the devices are replaced or deleted only if you confirm.</translation>
    </message>
    <message>
        <source>也由其他监视目录同步：只替换和删除本目录发送的文件</source>
        <translation>Also mirrored from other folders: only files sent from this folder are replaced or deleted</translation>
    </message>
    <message>
        <source>保留设备上的 %1 个文件</source>
        <translation>Keep %1 file(s) on the device</translation>
    </message>
    <message>
        <source>替换所选的保留文件…</source>
        <translation>Replace the selected kept file…</translation>
    </message>
    <message>
        <source>另确认替换或删除 %1 个保留的文件。</source>
        <translation> %1 kept file(s) confirmed for replacing or deleting as well.</translation>
    </message>
    <message>
        <source>用监视目录中的 %1 替换设备 %2 上的 %1？
设备上的这个文件不是监视目录原样发送的（%3），替换后无法恢复。</source>
        <translation>Replace %1 on the device %2 with %1 of the watched folder?
The device's file is not as the watched folder sent it (%3); once replaced it cannot be restored.</translation>
    </message>
    <message>
        <source>从设备 %2 删除 %1？
监视目录中已没有这个文件；设备上的这个文件不是监视目录原样发送的（%3），删除后无法恢复。</source>
        <translation>Delete %1 from the device %2?
The watched folder no longer has this file; the device's file is not as the watched folder sent it (%3); once deleted it cannot be restored.</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>%1：确认替换</source>
        <translation>%1: replacing confirmed</translation>
    </message>
    <message>
        <source>%1：确认删除</source>
        <translation>%1: deleting confirmed</translation>
    </message>
    <message>
        <source>暂不删除 %1 个文件：%2；监视开始后会再问您</source>
        <translation>%1 file(s) not deleted for now: %2; you are asked again once the monitor runs</translation>
    </message>
</context>
<context>
    <name>CFileEditTools</name>
    <message>
        <source>正在编辑：%1</source>
        <translation>Editing: %1</translation>
    </message>
    <message>
        <source>无法编辑 %1：%2</source>
        <translation>Cannot edit %1: %2</translation>
    </message>
    <message>
        <source>与本地文件比较…</source>
        <translation>Compare with Local File…</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>正在读取设备上的 %1</source>
        <translation>Reading %1 from the device</translation>
    </message>
    <message>
        <source>无法读取设备上的 %1：%2</source>
        <translation>Cannot read %1 from the device: %2</translation>
    </message>
    <message>
        <source>无法读取本地文件 %1</source>
        <translation>Cannot read the local file %1</translation>
    </message>
    <message>
        <source>已上传：%1</source>
        <translation>Uploaded: %1</translation>
    </message>
    <message>
        <source>上传 %1 失败：%2</source>
        <translation>Upload of %1 failed: %2</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>Edit</translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动</source>
        <translation>Not uploaded: %1 was changed on the device</translation>
    </message>
    <message>
        <source>正在上传：%1</source>
        <translation>Uploading: %1</translation>
    </message>
    <message>
        <source>未上传：%1 在设备上已被改动。你的修改已保存在 %2</source>
        <translation>Not uploaded: %1 was changed on the device. Your changes are kept in %2</translation>
    </message>
    <message>
        <source>正在完成编辑文件的传输，完成后关闭…</source>
        <translation>Finishing the edited file's transfer; closing when it ends…</translation>
    </message>
    <message>
        <source>%1 上的 %2 在编辑期间已被改动。
要用你的修改覆盖它吗？</source>
        <translation>%2 on %1 was changed while you were editing it.
Overwrite it with your changes?</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>File on the device</translation>
    </message>
    <message>
        <source>你的修改</source>
        <translation>Your changes</translation>
    </message>
    <message>
        <source>覆盖</source>
        <translation>Overwrite</translation>
    </message>
    <message>
        <source>不覆盖</source>
        <translation>Keep the device's</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
</context>
<context>
    <name>CFileShow</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;将当前的路径添加为快捷方式&lt;/p&gt;&lt;p&gt;会显示在右面&lt;span style=" font-weight:600;"&gt;快捷方式&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Add the current path as a shortcut&lt;/p&gt;&lt;p&gt;It appears under &lt;span style=" font-weight:600;"&gt;Shortcuts&lt;/span&gt;&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;添加一个文件到当前&lt;/p&gt;&lt;p&gt;文件夹内&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Upload a file into the current&lt;/p&gt;&lt;p&gt;folder&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回上一级路径&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Go up one level&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;返回Velkor Nav的根目录下&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Go to the top folder of the Velkor Nav device&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;配置Velkor Nav 设备的参数。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;Change the Velkor Nav device's settings.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;OTA方式&lt;/span&gt;&lt;/p&gt;&lt;p&gt;更新Velkor Nav 设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;Over the air&lt;/span&gt;&lt;/p&gt;&lt;p&gt;Update the Velkor Nav device.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;强制&lt;/span&gt;重启Velkor Nav设备。&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</source>
        <translation>&lt;html&gt;&lt;head/&gt;&lt;body&gt;&lt;p&gt;&lt;span style=" font-weight:600; color:#ff0000;"&gt;Force&lt;/span&gt; the Velkor Nav device to restart.&lt;/p&gt;&lt;/body&gt;&lt;/html&gt;</translation>
    </message>
    <message>
        <source>位置：</source>
        <translation>Location:</translation>
    </message>
    <message>
        <source>欢迎使用。</source>
        <translation>Welcome.</translation>
    </message>
    <message>
        <source>DNC U盘加工时 可传输新程序</source>
        <translation>Accept new programs while DNC machining from the USB disk</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>自动分配的话，ip此处不需要提供</source>
        <translation>Assigned automatically; no IP needed here</translation>
    </message>
    <message>
        <source>模拟插拔？</source>
        <translation>Replug?</translation>
    </message>
    <message>
        <source>确定要插拔U盘吗？</source>
        <translation>Replug the USB disk, as if it were unplugged and plugged in again?</translation>
    </message>
    <message>
        <source>设备忙</source>
        <translation>Device busy</translation>
    </message>
    <message>
        <source>设备忙，要强制插拔吗？有数据丢失之虞！</source>
        <translation>The device is busy. Force the replug? Data may be lost!</translation>
    </message>
    <message>
        <source>选择目录</source>
        <translation>Choose Folder</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>当前目录错误，请重试。</source>
        <translation>Invalid current folder. Please try again.</translation>
    </message>
    <message>
        <source>选择一个文件</source>
        <translation>Choose a File</translation>
    </message>
    <message>
        <source>任意文件 (*.*)</source>
        <translation>All files (*.*)</translation>
    </message>
    <message>
        <source>操作需要被确认</source>
        <translation>Please confirm</translation>
    </message>
    <message>
        <source>新建快捷方式</source>
        <translation>New shortcut</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#009F00&gt;%1&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#38f800&gt;[文件夹]&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#38f800&gt;[Folder]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[%2]&lt;/font&gt;</translation>
    </message>
    <message>
        <source>&lt;font style='font-size:14px' color=#0000FF&gt;[最后修改：%1&lt;/font&gt;]</source>
        <translation>&lt;font style='font-size:14px' color=#0000FF&gt;[Last modified: %1&lt;/font&gt;]</translation>
    </message>
    <message>
        <source>U盘模式设置失败。</source>
        <translation>Could not set the USB disk mode.</translation>
    </message>
    <message>
        <source>失败</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>重新命名失败，请重试。</source>
        <translation>Could not rename. Please try again.</translation>
    </message>
    <message>
        <source>插拔可能失败，请确认。</source>
        <translation>The replug may have failed. Please check.</translation>
    </message>
    <message>
        <source>文件选择错误，请重试。</source>
        <translation>Invalid selection. Please try again.</translation>
    </message>
    <message>
        <source>刷新（F5）</source>
        <translation>Refresh (F5)</translation>
    </message>
    <message>
        <source>切换图标视图和详细信息视图（Ctrl+1 / Ctrl+2）</source>
        <translation>Switch between icons and details (Ctrl+1 / Ctrl+2)</translation>
    </message>
    <message>
        <source>视图</source>
        <translation>View</translation>
    </message>
    <message>
        <source>输入设备上的路径，按Enter前往，按Esc取消</source>
        <translation>Type a path on the device; Enter goes there, Esc cancels</translation>
    </message>
    <message>
        <source>/文件夹/子文件夹/</source>
        <translation>/folder/subfolder/</translation>
    </message>
    <message>
        <source>正在传输文件，请等传输结束（或在传输面板上取消）后再操作。</source>
        <translation>Files are being transferred: wait until the transfer ends (or cancel it on the transfer panel).</translation>
    </message>
    <message>
        <source>正在等待设备[%1]回应，请稍候…</source>
        <translation>Waiting for device [%1] to answer…</translation>
    </message>
    <message>
        <source>设备[%1]尚未连接，找到设备后才能操作。</source>
        <translation>Device [%1] is not connected yet; this works once the device has been found.</translation>
    </message>
    <message>
        <source>设备[%1]没有响应…正在重新查找设备。请检查设备的电源和网络；找到后按F5刷新。</source>
        <translation>Device [%1] does not answer… Looking for it again. Check the device's power and network; press F5 once it is found.</translation>
    </message>
    <message>
        <source>已重新找到设备[%1]。按F5刷新。</source>
        <translation>Device [%1] found again. Press F5 to refresh.</translation>
    </message>
    <message>
        <source>下载(&amp;L)</source>
        <translation>Down&amp;load</translation>
    </message>
    <message>
        <source>下载，然后打开目录(&amp;O)</source>
        <translation>Download and &amp;Open Folder</translation>
    </message>
    <message>
        <source>粘贴到此处(&amp;P)</source>
        <translation>&amp;Paste Here</translation>
    </message>
    <message>
        <source>删除(&amp;D)</source>
        <translation>&amp;Delete</translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation>Rena&amp;me</translation>
    </message>
    <message>
        <source>新建文件夹(&amp;N)</source>
        <translation>&amp;New Folder</translation>
    </message>
    <message>
        <source>此文件属性(&amp;P)</source>
        <translation>File &amp;Properties</translation>
    </message>
    <message>
        <source>来源(&amp;I)…</source>
        <translation>Or&amp;igin…</translation>
    </message>
    <message>
        <source>添加到程序库(&amp;A)</source>
        <translation>&amp;Add to Program Library</translation>
    </message>
    <message>
        <source>%1 是文件夹：只有文件能添加到程序库。</source>
        <translation>%1 is a folder: only files can be added to the program library.</translation>
    </message>
    <message>
        <source>上一个文件还在添加到程序库，请稍候。</source>
        <translation>The previous file is still being added to the program library; please wait.</translation>
    </message>
    <message>
        <source>正在读取 %1，添加到程序库…</source>
        <translation>Reading %1 to add it to the program library…</translation>
    </message>
    <message>
        <source>编辑(&amp;E)</source>
        <translation>&amp;Edit</translation>
    </message>
    <message>
        <source>与本地文件比较(&amp;C)…</source>
        <translation>&amp;Compare with Local File…</translation>
    </message>
    <message>
        <source>不校验(&amp;N)</source>
        <translation>Do&amp;n't Verify</translation>
    </message>
    <message>
        <source>校验大小(&amp;S)</source>
        <translation>Verify &amp;Size</translation>
    </message>
    <message>
        <source>读回校验内容(&amp;C)</source>
        <translation>Read Back and Verify &amp;Content</translation>
    </message>
    <message>
        <source>这个设备的属性(&amp;I)</source>
        <translation>Device Propert&amp;ies</translation>
    </message>
    <message>
        <source>打开下载目录(&amp;D)</source>
        <translation>Open &amp;Download Folder</translation>
    </message>
    <message>
        <source>返回上一级(&amp;U)</source>
        <translation>&amp;Up One Level</translation>
    </message>
    <message>
        <source>上传一个文件(&amp;L)</source>
        <translation>Up&amp;load a File</translation>
    </message>
    <message>
        <source>创建当前位置快捷方式(&amp;S)</source>
        <translation>Add &amp;Shortcut Here</translation>
    </message>
    <message>
        <source>主页(&amp;H)</source>
        <translation>&amp;Home</translation>
    </message>
    <message>
        <source>刷新(&amp;R)</source>
        <translation>&amp;Refresh</translation>
    </message>
    <message>
        <source>后退(&amp;B)</source>
        <translation>&amp;Back</translation>
    </message>
    <message>
        <source>前进(&amp;F)</source>
        <translation>&amp;Forward</translation>
    </message>
    <message>
        <source>输入路径(&amp;G)…</source>
        <translation>&amp;Go to Path…</translation>
    </message>
    <message>
        <source>图标(&amp;I)</source>
        <translation>&amp;Icons</translation>
    </message>
    <message>
        <source>详细信息(&amp;D)</source>
        <translation>&amp;Details</translation>
    </message>
    <message>
        <source>文件名(&amp;N)</source>
        <translation>&amp;Name</translation>
    </message>
    <message>
        <source>日期(&amp;D)</source>
        <translation>&amp;Date</translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation>&amp;Ascending</translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation>De&amp;scending</translation>
    </message>
    <message>
        <source>排序(&amp;O)</source>
        <translation>S&amp;ort</translation>
    </message>
    <message>
        <source>查看(&amp;V)</source>
        <translation>&amp;View</translation>
    </message>
    <message>
        <source>上传后校验(&amp;E)</source>
        <translation>V&amp;erify After Upload</translation>
    </message>
    <message>
        <source>这些是 %1 的文件，只供查看：不能写入、删除、传输或编辑。</source>
        <translation>These are the files of %1, for viewing only: nothing can be written, deleted, transferred or edited.</translation>
    </message>
    <message>
        <source>更新设备列表</source>
        <translation>Update the device list</translation>
    </message>
    <message>
        <source>将设备列表中 %1 的地址从 %2 改为 %3？</source>
        <translation>Change the address of %1 in the device list from %2 to %3?</translation>
    </message>
    <message>
        <source>将位于 %1 的设备 %2 作为一台新设备加入设备列表？</source>
        <translation>Add the device %2 at %1 to the device list as a device of its own?</translation>
    </message>
    <message>
        <source>已将 %1 加入设备列表。</source>
        <translation>%1 was added to the device list.</translation>
    </message>
    <message>
        <source>设备列表已更新：%1 的地址现在是 %2。</source>
        <translation>Device list updated: the address of %1 is now %2.</translation>
    </message>
    <message>
        <source>只读查看 %1：%2</source>
        <translation>Viewing %1 read-only: %2</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>删除后不可恢复。</source>
        <translation>What is deleted cannot be recovered.</translation>
    </message>
    <message>
        <source>要从 %1 删除文件夹“%2”及其中的全部内容吗？</source>
        <translation>Delete the folder &quot;%2&quot; and everything in it from %1?</translation>
    </message>
    <message>
        <source>要从 %1 删除“%2”吗？</source>
        <translation>Delete &quot;%2&quot; from %1?</translation>
    </message>
    <message>
        <source>……另有%1个</source>
        <translation>… and %1 more</translation>
    </message>
    <message>
        <source>要从 %1 删除这%2个文件或文件夹吗？</source>
        <translation>Delete these %2 files or folders from %1?</translation>
    </message>
</context>
<context>
    <name>CFirmwareImage</name>
    <message>
        <source>设备报告的类型是“%1”（%2），与添加时的类型“%3”所用的升级文件不同。</source>
        <translation>The device reports type "%1" (%2), which takes another firmware image than type "%3" it was added as.</translation>
    </message>
    <message>
        <source>没有找到升级文件。</source>
        <translation>No firmware image found.</translation>
    </message>
    <message>
        <source>升级文件是一个文件夹，不是文件。</source>
        <translation>The firmware image is a folder, not a file.</translation>
    </message>
    <message>
        <source>升级文件不是普通文件（管道、设备或套接字），不会读取它。</source>
        <translation>The firmware image is not a regular file (a pipe, device or socket); it is not read.</translation>
    </message>
    <message>
        <source>升级文件是空的（0 字节）。</source>
        <translation>The firmware image is empty (0 bytes).</translation>
    </message>
    <message>
        <source>无法读取升级文件。</source>
        <translation>The firmware image cannot be read.</translation>
    </message>
    <message>
        <source>升级文件不完整：比 %1 字节的文件头还短。</source>
        <translation>The firmware image is incomplete: shorter than its %1-byte header.</translation>
    </message>
    <message>
        <source>升级文件太大：设备最多接受 %1 字节。</source>
        <translation>The firmware image is too large: the device takes at most %1 bytes.</translation>
    </message>
    <message>
        <source>升级文件与旁边的校验文件（.sha256）不符：文件不完整或已损坏。</source>
        <translation>The firmware image does not match the checksum file beside it (.sha256): it is incomplete or damaged.</translation>
    </message>
    <message>
        <source>所选文件不是有效的升级文件。</source>
        <translation>The chosen file is not a valid firmware image.</translation>
    </message>
    <message>
        <source>大小：%1 字节  SHA-256：%2</source>
        <translation>Size: %1 bytes  SHA-256: %2</translation>
    </message>
    <message>
        <source>（与校验文件相符）</source>
        <translation>(matches its checksum file)</translation>
    </message>
    <message>
        <source>升级文件只有文件头，没有内容：设备可能不接受它。</source>
        <translation>The firmware image holds only its header and no content: the device may not take it.</translation>
    </message>
</context>
<context>
    <name>CLeftDlg</name>
    <message>
        <source>Form</source>
        <translation>Form</translation>
    </message>
    <message>
        <source>设备列表</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>刷新</source>
        <translation>Refresh</translation>
    </message>
    <message>
        <source>设备显示</source>
        <translation>View</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Devices</translation>
    </message>
    <message>
        <source>快捷方式</source>
        <translation>Shortcuts</translation>
    </message>
    <message>
        <source>无线设备(%1台)</source>
        <translation>Wireless devices (%1)</translation>
    </message>
    <message>
        <source>快捷方式(%1条)</source>
        <translation>Shortcuts (%1)</translation>
    </message>
    <message>
        <source>设备重命名</source>
        <translation>Rename Device</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>设备重命名失败，请重试。</source>
        <translation>Could not rename the device. Please try again.</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>要从设备列表中移除 %1 吗？
其对应的所有快捷方式也会被删除。</source>
        <translation>Remove %1 from the device list?
All its shortcuts are removed as well.</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>Could not delete. Please try again.</translation>
    </message>
    <message>
        <source>设备选择错误。</source>
        <translation>No valid device selected.</translation>
    </message>
    <message>
        <source>快捷方式重命名</source>
        <translation>Rename Shortcut</translation>
    </message>
    <message>
        <source>快捷方式重命名失败，请重试。</source>
        <translation>Could not rename the shortcut. Please try again.</translation>
    </message>
    <message>
        <source>无法连接工厂数据库：这里显示上次读取的设备列表，暂时只读。连接恢复后自动更新。</source>
        <translation>The plant database cannot be reached: this is the device list as last read, read-only for now. It updates by itself once the connection is back.</translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换：这里显示本电脑上次读取的设备列表，暂时只读。可用 velkorctl db restore 把它恢复到工厂数据库。</source>
        <translation>The plant database is new or was replaced: this is the device list this PC read last, read-only for now. velkorctl db restore puts it back into the plant database.</translation>
    </message>
    <message>
        <source>工厂数据库不可用时，设备列表只读。</source>
        <translation>The catalogue is read-only while the plant database is away.</translation>
    </message>
    <message>
        <source>升序(&amp;A)</source>
        <translation>&amp;Ascending</translation>
    </message>
    <message>
        <source>降序(&amp;S)</source>
        <translation>De&amp;scending</translation>
    </message>
    <message>
        <source>按设备名字(&amp;N)</source>
        <translation>By &amp;Name</translation>
    </message>
    <message>
        <source>按添加时日期(&amp;D)</source>
        <translation>By &amp;Date Added</translation>
    </message>
    <message>
        <source>隐藏U码或IP(&amp;H)</source>
        <translation>&amp;Hide U-code or IP</translation>
    </message>
    <message>
        <source>重命名(&amp;M)</source>
        <translation>Rena&amp;me</translation>
    </message>
    <message>
        <source>移除(&amp;R)</source>
        <translation>&amp;Remove</translation>
    </message>
    <message>
        <source>属性(&amp;P)</source>
        <translation>&amp;Properties</translation>
    </message>
    <message>
        <source>格式化CF卡(&amp;F)</source>
        <translation>&amp;Format CF Card</translation>
    </message>
    <message>
        <source>关闭(&amp;C)</source>
        <translation>&amp;Close</translation>
    </message>
    <message>
        <source>删除快捷方式(&amp;D)</source>
        <translation>&amp;Delete Shortcut</translation>
    </message>
    <message>
        <source>刷新在线状态(&amp;S)</source>
        <translation>Refresh Online &amp;State</translation>
    </message>
    <message>
        <source>移除</source>
        <translation>Remove</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
</context>
<context>
    <name>CSyncThread</name>
    <message>
        <source>监视模块正在工作。</source>
        <translation>The sync monitor is running.</translation>
    </message>
    <message>
        <source>没有设备，停止。</source>
        <translation>No devices; stopped.</translation>
    </message>
    <message>
        <source>同步：[%1]失败，原因：%2。</source>
        <translation>Sync: [%1] failed: %2.</translation>
    </message>
    <message>
        <source>用户终止了监视。</source>
        <translation>Monitoring stopped by the user.</translation>
    </message>
    <message>
        <source>下面为本轮次的记录。</source>
        <translation>This round's log begins.</translation>
    </message>
    <message>
        <source>指定的目录无法打开，停止。</source>
        <translation>The chosen folder cannot be opened; stopped.</translation>
    </message>
    <message>
        <source>目录：%1下共：%2个文件。</source>
        <translation>Folder %1 holds %2 file(s).</translation>
    </message>
    <message>
        <source>目录中没有找到任何文件，本轮次不删除U盘上的文件。</source>
        <translation>No files found in the folder; nothing is deleted from the devices this round.</translation>
    </message>
    <message>
        <source>上面为本轮次的记录。</source>
        <translation>This round's log ends.</translation>
    </message>
    <message>
        <source>网络通信超时。</source>
        <translation>Network timeout.</translation>
    </message>
    <message>
        <source>&gt;&gt;错误！原因为：</source>
        <translation>&gt;&gt;Error! Reason: </translation>
    </message>
    <message>
        <source>&gt;&gt;在线。</source>
        <translation>&gt;&gt;Online.</translation>
    </message>
    <message>
        <source>同步：[%1]成功。</source>
        <translation>Sync: [%1] done.</translation>
    </message>
    <message>
        <source>同步 &gt;&gt; U盘文件移除完成。</source>
        <translation>Sync &gt;&gt; files removed from the device.</translation>
    </message>
    <message>
        <source>同步错误，原因为：U盘无法删除文件</source>
        <translation>Sync error: the device could not delete a file</translation>
    </message>
    <message>
        <source>%1 &gt;&gt; 开始监视前没有确认这台设备的删除，本次监视不删除它上面的文件。</source>
        <translation>%1 &gt;&gt; no deletions were confirmed for this device before monitoring started; this run deletes nothing on it.</translation>
    </message>
    <message>
        <source>同步：[%1]不在确认过的删除列表中，本轮次保留。</source>
        <translation>Sync: [%1] was not among the confirmed deletions; kept this cycle.</translation>
    </message>
    <message>
        <source>同步：[%1]已从%2删除。</source>
        <translation>Sync: [%1] deleted from %2.</translation>
    </message>
    <message>
        <source>同步：[%1]没有从%2删除：%3</source>
        <translation>Sync: [%1] not deleted from %2: %3</translation>
    </message>
    <message>
        <source>U码 %1（%2）</source>
        <translation>U-code %1 (%2)</translation>
    </message>
    <message>
        <source>同步：%1：无法读取设备上的文件，本轮次没有同步。</source>
        <translation>Sync: %1: the files on the device could not be read; not synced this cycle.</translation>
    </message>
    <message>
        <source>同步：%1：监视终止前上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation>Sync: %1: before the monitor was stopped, %2 uploaded, %3 deleted, %4 failed.</translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个。</source>
        <translation>Sync: %1: %2 uploaded, %3 deleted, %4 failed.</translation>
    </message>
    <message>
        <source>同步：%1：上传 %2 个，删除 %3 个，失败 %4 个，保留设备上的 %5 个。</source>
        <translation>Sync: %1: %2 uploaded, %3 deleted, %4 failed, %5 kept on the device.</translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留设备上的文件，没有替换；要换成本电脑上的文件，请先在设备上删除它，或按名称确认替换它。</source>
        <translation>Sync: [%1] was changed on the device after it was sent; the device's file is kept, not replaced. To put this PC's file there, delete it on the device first, or confirm its replacement by name.</translation>
    </message>
    <message>
        <source>同步：[%1]发送后在设备上改过，保留，没有删除。</source>
        <translation>Sync: [%1] was changed on the device after it was sent; kept, not deleted.</translation>
    </message>
    <message>
        <source>同步：[%1]设备上已有这个名字的文件，不是从监视目录发送的，保留，没有替换；要换成本电脑上的文件，请先在设备上删除它或给它改名，或按名称确认替换它。</source>
        <translation>Sync: [%1] the device holds a file of this name that was not sent from the monitored folder; kept, not replaced. To put this PC's file there, delete or rename it on the device first, or confirm its replacement by name.</translation>
    </message>
    <message>
        <source>同步：[%1]不是从监视目录发送的文件，保留，没有删除。</source>
        <translation>Sync: [%1] was not sent from the monitored folder; kept, not deleted.</translation>
    </message>
    <message>
        <source>目录：%1里没有监视标记文件%2，可能没有挂载，本轮次不删除U盘上的文件；确认目录无误后，请在目录中建立这个文件。</source>
        <translation>Folder: %1 lacks its marker file %2 and may not be mounted; this cycle deletes nothing on the U disks. Once the folder is right, create that file in it.</translation>
    </message>
    <message>
        <source>目录：%1已不在开始监视时的文件系统上，可能没有挂载，本轮次不删除U盘上的文件。</source>
        <translation>Folder: %1 is no longer on the file system it was on when monitoring began and may not be mounted; this cycle deletes nothing on the U disks.</translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有替换；下一次预览会再列出它。</source>
        <translation>Sync: [%1] changed on the device after the preview; kept, not replaced. The next preview lists it again.</translation>
    </message>
    <message>
        <source>同步：[%1]预览之后在设备上有了变动，保留，没有删除；下一次预览会再列出它。</source>
        <translation>Sync: [%1] changed on the device after the preview; kept, not deleted. The next preview lists it again.</translation>
    </message>
    <message>
        <source>同步：[%1]还在写入，等它写完再发送。</source>
        <translation>Sync: [%1] is still being written; it is sent once it is complete.</translation>
    </message>
    <message>
        <source>目录：%1 个文件还在写入，等它们写完再开始。</source>
        <translation>Folder: %1 files are still being written; the sync starts once they are complete.</translation>
    </message>
    <message>
        <source>同步：监视目录可能没有挂载，没有删除：%1</source>
        <translation>Sync: the watched folder may not be mounted; not deleted: %1</translation>
    </message>
    <message>
        <source>同步：本轮次要删除设备上 %1 个文件（共 %2 个同步的文件），超过了限定，都没有删除：%3</source>
        <translation>Sync: this cycle would delete %1 files on the device (of %2 synced files), more than the limit; none deleted: %3</translation>
    </message>
    <message>
        <source>同步：[%1]监视目录中已没有这个文件；这次监视不删除文件，保留。</source>
        <translation>Sync: [%1] is no longer in the watched folder; this monitor deletes no files, so it stays.</translation>
    </message>
    <message>
        <source>同步：这台设备也由另一个监视目录同步：%1；只替换和删除本目录发送的文件。</source>
        <translation>Sync: this device is also mirrored from another folder: %1; only files sent from this folder are replaced or deleted.</translation>
    </message>
    <message>
        <source>同步：[%1]在确认替换之后又有改动，保留；要替换请再确认一次。</source>
        <translation>Sync: [%1] changed after its replacement was confirmed; kept. Confirm it again to replace it.</translation>
    </message>
    <message>
        <source>同步：[%1]不在设备上，没有要确认替换的文件。</source>
        <translation>Sync: [%1] is not on the device; there is no file to confirm.</translation>
    </message>
    <message>
        <source>同步：[%1]已确认可以替换（%2 字节）。</source>
        <translation>Sync: [%1] confirmed for replacing (%2 bytes).</translation>
    </message>
    <message>
        <source>同步：[%1]的确认无法记入日志数据库，保留。</source>
        <translation>Sync: the confirmation of [%1] could not be stored in the journal's database; kept.</translation>
    </message>
    <message>
        <source>同步：[%1]已确认删除（%2 字节）。</source>
        <translation>Sync: [%1] confirmed for deletion (%2 bytes).</translation>
    </message>
    <message>
        <source>同步：[%1]在确认删除之后又有改动，保留；要删除请再确认一次。</source>
        <translation>Sync: [%1] changed after its deletion was confirmed; kept. Confirm it again to delete it.</translation>
    </message>
</context>
<context>
    <name>CtlCommand</name>
    <message>
        <source>已中断</source>
        <translation>interrupted</translation>
    </message>
    <message>
        <source>设备名称不唯一</source>
        <translation>ambiguous device</translation>
    </message>
    <message>
        <source>未知设备</source>
        <translation>unknown device</translation>
    </message>
    <message>
        <source>设备列表为空；请给出 IPv4 地址或 U码</source>
        <translation>the catalogue is empty; give an IPv4 address or a U-code</translation>
    </message>
    <message>
        <source>可能是：</source>
        <translation>it could be:</translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation>catalogued devices:</translation>
    </message>
    <message>
        <source>用法：velkorctl %1 %2</source>
        <translation>usage: velkorctl %1 %2</translation>
    </message>
    <message>
        <source>参数个数不对</source>
        <translation>wrong number of arguments</translation>
    </message>
    <message>
        <source>不是 IPv4 地址</source>
        <translation>not an IPv4 address</translation>
    </message>
    <message>
        <source>不是设备上的文件路径</source>
        <translation>not a device file path</translation>
    </message>
    <message>
        <source>没有给出命令</source>
        <translation>no command given</translation>
    </message>
    <message>
        <source>未知命令</source>
        <translation>unknown command</translation>
    </message>
    <message>
        <source>未知选项</source>
        <translation>unknown option</translation>
    </message>
    <message>
        <source>velkorctl --help 列出所有命令。</source>
        <translation>velkorctl --help lists the commands.</translation>
    </message>
    <message>
        <source>不是时间（秒数，最多 86400）</source>
        <translation>not a time (seconds, up to 86400)</translation>
    </message>
    <message>
        <source>不是设备路径（以 / 开头）</source>
        <translation>not a device path (one starting with /)</translation>
    </message>
    <message>
        <source>写入出错：%1</source>
        <translation>write error: %1</translation>
    </message>
    <message>
        <source>输出流出错</source>
        <translation>output stream failed</translation>
    </message>
</context>
<context>
    <name>CtlHelp</name>
    <message>
        <source>serve: visit each device once, then end</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>serve: how often each device is visited (10)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the device's network and storage figures, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print the device's versions, U-code, type code and remark, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>confirm that every file on the card is lost</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>format the card of a CF card head (every file on it is lost; refused without --yes)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the device type number whose firmware image is sent</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send this image instead of the one in the firmware folder</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fail when the device takes no data for this long (default 30)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send even when the device reports a type that takes another image</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>send the firmware image for type number N (from the firmware folder ~/.local/share/tarmeld/VelkorBrowser/apps, or PATH) to the device, with progress on a terminal; a device that takes no data for SECONDS (default 30) fails it; a device reporting a type that takes another image is refused without --force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give a catalogued device another name, as the device tree's rename does; the device is not asked</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>take a device out of the catalogue with its shortcuts, as the device tree's delete does; the device itself keeps its files</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>point a device's catalogue entry at another fixed address (the device was given a new one), once the device answering there says it is this device and of this type</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: velkorctl %1 %2</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>options:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>no progress and no summaries on success; errors are still printed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>log failed exchanges and retries (velkor.*) to standard error</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>show this help</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print one JSON document (see velkorctl(1))</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>wait up to SECONDS for the device to connect and to answer each request</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>status: say which database keeps the catalogue, the shortcuts, the journal and the sync state (this PC's files, or the plant database of the setting &quot;database&quot; or of VELKOR_DATABASE), whether it answers, whether it is new or was replaced, and how many journal records wait for it or were refused; exits 1 when the plant database does not answer, refuses this PC, or was replaced. use URI: keep them in the PostgreSQL server of this libpq URI (postgresql://USER@HOST/DB) from now on, once it answers and lets this role write; a password in the URI goes to ~/.pgpass. use local: in this PC's files again, once what waits for the plant database went there. migrate: make or update the plant database's schema, then copy this PC's catalogue, shortcuts, journal and sync state into it; running it again adds nothing. restore: put this PC's last copy of the catalogue back into a plant database that is new or was replaced</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>compare the device file DEVPATH with LOCALFILE (- for standard input) and print a unified diff; exits 0 when they are the same, 1 when they differ, 2 on a usage or file error, 3 when the device cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>give up after this long (default 5; decimals allowed)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find a device by U-code (UDP broadcast) and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>connect to a device's identity port and print its identity record, one &quot;name: value&quot; a line, or one JSON object with --json</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add the fixed-IP device at this address</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>find a device and add it to the catalogue, with the same checks as the add-device dialog</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>ask every device first and add its state</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the catalogue: display label, address and type, tab-separated, one device a line; --probe asks every device first and adds its state (online, offline, or other-device when another device answers at its address) as a fourth column; --json prints {version, devices: [{name, ucode, fixed_ip, ip, type, type_name, state}]}</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only this device: an address, a catalogue name or a U-code</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only from this day on</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>only what failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list nothing: remove the records older than DAYS days now</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the transfer journal, oldest first: every upload, download, deletion, rename, new folder, empty file, mode, re-plug, format, firmware update, comparison, edit and sync action of this user, cancelled transfers too, with its result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list the folders inside as well, each entry named by its path below PATH (&quot;SUB/O1234&quot;)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>list a device folder, one entry a line: d or f, size in bytes, mtime (- for an entry without a time) and name, separated by tabs, in the device's order; --json prints {version, entries: [{name, dir, size, mtime}]}, mtime null for an entry without a time</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete files and folders in one request; a PATH ending in / is a folder (&quot;/NC/OLD/&quot;), any other PATH a file; the root folder / is refused; --json prints {version, files: [{path, size, sha256, result, result_code}]}, every path with the request's result</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>rename a file or folder (full paths); refused when NEW exists (whatever its case)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create a folder (a missing trailing / is added)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>create an empty file (PATH must not end in /); refused when PATH exists (whatever its case), which is left as it is</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>set the U-disk mode and print the mode now in force; exits 1 when the device stays in another mode</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>re-plug even while the disk is in use</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>simulate re-plugging the emulated disk; a busy device is only re-plugged with --force</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>usage: velkorctl [-q|--quiet] [-v|--verbose] COMMAND [ARGS...]
       velkorctl help COMMAND | --help | --version</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>Talks to wireless USB disks on the local network. DEVICE is an IPv4 address, a
catalogue name (or the start of one) or a U-code. Add --help to a command, or
see velkorctl(1), for its options. Every command also takes:
-q, --quiet: no progress and no summaries on success; errors are still printed.
-v, --verbose: log failed exchanges and retries (categories velkor.*) to
standard error; QT_LOGGING_RULES is honoured as well.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>commands:</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>exit status: 0 success, 1 device, network or file failure, 2 usage error,
130 interrupted.</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>read the device file DEVPATH back, hash it and print the journal&apos;s uploads of the same bytes, oldest first: time, PC (host name, or id), action, local path and device (U-code, or address), separated by tabs; when the bytes are a revision of the program library, a line before them names the program and revision and its approval for the device (O1234 r3, approved for K7P by USER; approved for K7P (group LATHES) by USER when a group&apos;s approval holds); exits 0 when a record or a library revision matches, 1 when the copy matches nothing ever sent from this journal nor the library, 2 on a usage error, 3 when the device cannot be reached</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>work one cycle and exit</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print what the first cycle would upload and delete; change nothing (with --json, as one document)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fail an upload whose data connection moves nothing for this long (default 30)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>talk to up to N devices at once, 1 to 64 (default: the setting sync_lanes, else 16)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>delete from the devices the mirror's copies of files the folder no longer has</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fail rather than delete more than N of a device's files in one cycle (default: the setting sync_max_delete, else more than half of them or more than 20 fail)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>mirror LOCALDIR onto every fixed-IP device of the catalogue every 10 s, as the sync monitor does, and print the monitor's log; devices are synced side by side, up to N at once (--lanes); an upload whose data connection is silent for SECONDS (default 30) fails; --once works one cycle and exits 1 when a device or a file failed; --dry-run prints, per device, the files the first cycle would upload, replace and delete (and the ones it would refuse to send, and the device files it keeps, with why), changes nothing, and exits 1 when a device could not be listed; nothing is deleted without --delete (the log names what would be); a device file the monitor did not put there is replaced or deleted only in the folder's first cycle on that device ever, and only with --delete; after it only the copies the monitor put there and the device holds as it left them are replaced or deleted: files saved or edited at the machine stay, named in the log, for later runs too; a cycle that would delete too many of a device's files (--max-delete), or whose folder lost its marker file .velkor-sync or its file system (a share no longer mounted), deletes nothing there, lists the files on standard error and exits 1; a file goes out once its writer closed it or its size and time stayed as they are for sync_settle_seconds (default 3), and --once waits for such files first (at most ten settling times); --json prints one document a cycle on standard output (the log then goes to standard error); SIGTERM ends the monitor after the file in hand and exits 0</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>fail a file whose data connection moves nothing for this long (default 30)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>leave files that already exist at the target alone and list them</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>print {version, files: [{path, local_path, size, sha256, result, result_code}]} on standard output instead of the summary; path is the device file's</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>make the target's missing folders instead of failing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>download device files and folders (a folder ends in /, &quot;/NC/JOB1/&quot;) into the folder LOCALPATH, folders with everything inside, replacing local files of the same name as cp does (--no-clobber keeps them and lists them as skipped); one device file to a LOCALPATH that is no folder and does not end in / is saved under that name; a missing folder is an error unless --parents makes it; LOCALPATH - writes one device file to standard output as it arrives; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>check every file on the device afterwards: size compares its size (the default), content reads it back and compares its SHA-256, none skips the check</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the same as --verify none</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>upload local files and folders into the device folder DEVPATH (&quot;/NC/&quot;), folders with everything inside, replacing device files of the same name (whatever their case) as cp does (--no-clobber keeps them and lists them as skipped), then check every file on the device (--verify); the check waits up to SECONDS for a device still writing; one local file to a DEVPATH that is no folder and does not end in / is saved under that name (&quot;/NC/O1234&quot;); a missing folder is an error unless --parents makes it; LOCALPATH - reads standard input into the device file DEVPATH; a data connection silent for SECONDS (default 30) stalls its file, which is tried once more (two such waits at most); exits 1 and lists the files that failed</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>add, collect: the revisions&apos; comment</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>approve: the device folder the program belongs in (/)</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>the program library of this PC. add: each file becomes a revision of the program of its name (names compare without regard to case); prints NAME rN SHA256-PREFIX a line, and bytes equal to the latest revision add nothing. collect: each device file becomes a revision collected from the catalogued device, as add prints it; exits 3 when the device cannot be reached; a revision collected from a machine waits for review. pending: the revisions waiting for review, one line each: NAME, rN, DEVICE and TIME, tab-separated; --json prints {version, pending: [{name, revision, device, time, sha256, size, comment, approved_rev}]} (approved_rev: the revision approved for that device, null when none). review: approve a pending revision with --approve for its machine (or for the DEVICEs or @GROUPs given), or set it aside with --set-aside; it stays in the library either way. log: the program&apos;s revisions, newest first, then its approvals and withdrawals; --json prints {version, name, revisions, approvals, approved}. diff: a unified diff of two revisions (of REV and the latest one when only one is given); exits 0 when they are the same, 1 when they differ, 2 on trouble. approve: approve revision REV (r3 or 3) for catalogued devices, in the folder DEVPATH there; a device holds one approved revision of a program. A DEVICE of @GROUP names a group of devices: its approval covers the members it has then and later; a device&apos;s own approval wins over its group&apos;s, and of two groups&apos; approvals the later wins. withdraw: withdraw the program&apos;s approval for the devices (or @GROUP); the history keeps both. group: with devices, adds them to the group (made when new); with a group alone, lists its members; with nothing, lists the groups. ungroup: takes the devices out of the group. status: what the devices (those with approvals, when none are given) hold of their approved programs, one line each: DEVICE, NAME, STATE (current, outdated, modified, missing, or unknown for a file the library does not know) and the revision the device holds, tab-separated; --json prints {version, devices: [{device, ucode, programs: [{name, state, approved_rev, device_rev, group}]}]} (group: the group whose approval holds, null for the device&apos;s own); @GROUP names its members; exits 0 when every program is current, 1 when one is not, 3 when a device cannot be reached. release: send the approved revisions the devices miss or hold in an earlier revision (read back and journalled), by the same approvals as status (@GROUP names its members), after showing the plan and asking on a terminal (--yes: without asking; refused when not on a terminal); a copy changed at the machine is kept unless --replace-modified names it (and then collected into the library first, waiting for review, and kept when that fails), files the library does not know are never touched, and a file that changed on the device since the plan was made is kept and named; --json prints {version, devices: [{device, ucode, plan: [{name, path, state, step, approved_rev, device_rev}], results: [{name, revision, path, result, text}]}]}; exits 0 when every program is current afterwards, 1 when one is not, 3 when a device cannot be reached. serve: answers the programs requested at the machines&apos; controls and collects the copies changed there, for the devices with approvals (or those given), visiting each every --interval seconds until SIGTERM or Ctrl-C: a request is a file named as the setting request_program says (O9999; patterns with *, comma-separated) whose first comment names a program, (REQ O1234), (REQ PART-A.NC) or (PRG=1234) (the setting request_forms); the approved revision is sent to the approval&apos;s folder, read back, and the request replaced by the answer, (SENT O1234 R3 2026-12-14 14:05), (NOT APPROVED O1234 FOR THIS MACHINE), (UNKNOWN PROGRAM O1234) or (FAILED O1234 ...); one service serves a request however many watch the device; a copy changed at the machine that no revision holds is collected as a revision; prints DEVICE and what happened, tab-separated, a line each; exits 0 when stopped by SIGTERM or after --once, 3 when a device whose address the router hands out cannot be found at the start, or with --once when a device could not be reached</source>
    </message>
    <message>
        <source>confirm by name that the kept file PATH in the root of DEVICE (its code or address) may be replaced, or with --delete deleted, while it stays as the device lists it now; stored for later runs; may be given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>release: print the plan, send nothing</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>release: send as planned without asking</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>release: confirm by name that the copy DEVPATH changed at the machine DEVICE may be replaced by the approved revision, while the device still holds it as the plan shows it; may be given more than once</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>review: approve the revision for its machine, or for the DEVICEs given</source>
        <translation type="unfinished"></translation>
    </message>
    <message>
        <source>review: set the revision aside, approved nowhere</source>
        <translation type="unfinished"></translation>
    </message>
</context>
<context>
    <name>CUdiskType</name>
    <message>
        <source>普通无线U盘</source>
        <translation>Standard wireless USB disk</translation>
    </message>
    <message>
        <source>便携无线U盘</source>
        <translation>Portable wireless USB disk</translation>
    </message>
    <message>
        <source>RS232网络文件服务器</source>
        <translation>RS232 network file server</translation>
    </message>
    <message>
        <source>专业版无线U盘</source>
        <translation>Professional wireless USB disk</translation>
    </message>
    <message>
        <source>无线CF卡(2G版本)</source>
        <translation>Wireless CF card (2G edition)</translation>
    </message>
    <message>
        <source>特种无线U盘</source>
        <translation>Special wireless USB disk</translation>
    </message>
    <message>
        <source>特种无线U盘1</source>
        <translation>Special wireless USB disk 1</translation>
    </message>
    <message>
        <source>特种无线U盘2</source>
        <translation>Special wireless USB disk 2</translation>
    </message>
    <message>
        <source>未知的设备</source>
        <translation>Unknown device</translation>
    </message>
</context>
<context>
    <name>CUpdateThread</name>
    <message>
        <source>升级过程错误：%1.重新尝试。</source>
        <translation>Update error: %1. Try again.</translation>
    </message>
    <message>
        <source>正在更新,进度：%1%</source>
        <translation>Updating, %1% done</translation>
    </message>
    <message>
        <source>设备升级完成。重启目标设备以生效。</source>
        <translation>Device updated. Restart it for the update to take effect.</translation>
    </message>
</context>
<context>
    <name>CdlgFormat</name>
    <message>
        <source>格式化设备</source>
        <translation>Format Device</translation>
    </message>
    <message>
        <source>注意：格式化操作会导致既有数据全部丢失！</source>
        <translation>Warning: formatting erases all data on the card!</translation>
    </message>
    <message>
        <source>格式：</source>
        <translation>Format:</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>完成</source>
        <translation>Done</translation>
    </message>
    <message>
        <source>1:CNC通用(fat16,1959MB)</source>
        <translation>1: CNC general (FAT16, 1959 MB)</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>确定要格式化吗？
这会导致所有文件丢失，不可恢复。</source>
        <translation>Format the card?
All files on it will be lost for good.</translation>
    </message>
    <message>
        <source>正在格式化。</source>
        <translation>Formatting.</translation>
    </message>
    <message>
        <source>没有找到设备。请检查并重试。</source>
        <translation>Device not found. Check it and try again.</translation>
    </message>
    <message>
        <source>没有找到设备。</source>
        <translation>Device not found.</translation>
    </message>
    <message>
        <source>IP地址发生了变化，与组网时不同。</source>
        <translation>The IP address has changed since the device was set up.</translation>
    </message>
    <message>
        <source>正在格式化，可能需要10秒左右，稍等。</source>
        <translation>Formatting; this may take about 10 seconds, please wait.</translation>
    </message>
    <message>
        <source>格式化完成。</source>
        <translation>Formatting done.</translation>
    </message>
    <message>
        <source>网络通信错误。</source>
        <translation>Network error.</translation>
    </message>
</context>
<context>
    <name>CommandJournal</name>
    <message>
        <source>U盘模式 %1</source>
        <translation>USB disk mode %1</translation>
    </message>
    <message>
        <source>设备仍为模式 %1</source>
        <translation>device still in mode %1</translation>
    </message>
</context>
<context>
    <name>CompareRowsModel</name>
    <message>
        <source>行</source>
        <translation>Line</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>本地</source>
        <translation>Local</translation>
    </message>
</context>
<context>
    <name>CopyComparison</name>
    <message>
        <source>相同</source>
        <translation>Same</translation>
    </message>
    <message>
        <source>不同</source>
        <translation>Different</translation>
    </message>
</context>
<context>
    <name>DbCommands</name>
    <message>
        <source>设置“database”</source>
        <translation>the setting "database"</translation>
    </message>
    <message>
        <source>数据库：%1（工厂数据库，来自%2）</source>
        <translation>database: %1 (plant database, from %2)</translation>
    </message>
    <message>
        <source>服务器：有应答，PostgreSQL %1，数据库结构版本 %2</source>
        <translation>server: answers, PostgreSQL %1, schema version %2</translation>
    </message>
    <message>
        <source>服务器：%1：%2</source>
        <translation>server: %1: %2</translation>
    </message>
    <message>
        <source>设备列表：工厂数据库是新的或已被替换；本电脑列出上次读取的副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>catalogue: the plant database is new or was replaced; this PC lists its last copy (velkorctl db restore puts it back there)</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录在 %2 中等待</source>
        <translation>spool: %1 journal records wait in %2</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录等待另一个工厂数据库</source>
        <translation>spool: %1 journal records wait for another plant database</translation>
    </message>
    <message>
        <source>待发送：%1 条传输记录被服务器拒绝，已另行保存</source>
        <translation>spool: %1 journal records were refused by the server and are kept aside</translation>
    </message>
    <message>
        <source>数据库：本电脑上的文件</source>
        <translation>database: this PC's files</translation>
    </message>
    <message>
        <source>设备列表：%1</source>
        <translation>catalogue: %1</translation>
    </message>
    <message>
        <source>传输记录：%1</source>
        <translation>journal: %1</translation>
    </message>
    <message>
        <source>不是连接地址：%1</source>
        <translation>not a connection URI: %1</translation>
    </message>
    <message>
        <source>仍有 %1 条传输记录等待发送到工厂数据库；本电脑再次使用它时会发送</source>
        <translation>%1 journal records still wait in the spool for the plant database; they go there once this PC uses it again</translation>
    </message>
    <message>
        <source>已设置 VELKOR_DATABASE，设置期间以它为准</source>
        <translation>VELKOR_DATABASE is set and decides while it is</translation>
    </message>
    <message>
        <source>数据库：%1</source>
        <translation>database: %1</translation>
    </message>
    <message>
        <source>未设置工厂数据库：请运行 velkorctl db use URI，或设置 VELKOR_DATABASE</source>
        <translation>no plant database is set: run velkorctl db use URI, or set VELKOR_DATABASE</translation>
    </message>
    <message>
        <source>已从本电脑上次读取的副本恢复到 %1：%2 台设备，%3 个快捷方式（原有内容保持不变）</source>
        <translation>restored into %1 from this PC's last copy: %2 devices, %3 shortcuts (what it had already stays as it is)</translation>
    </message>
    <message>
        <source>已复制到 %1：%2 台设备，%3 个快捷方式，%4 条传输记录，%5 个同步路径（原有内容保持不变）</source>
        <translation>copied into %1: %2 devices, %3 shortcuts, %4 journal records, %5 synced paths (what it had already stays as it is)</translation>
    </message>
    <message>
        <source>%1 %2：%3</source>
        <translation>%1 %2: %3</translation>
    </message>
</context>
<context>
    <name>DeviceIdentity</name>
    <message>
        <source>%1（U码 %2）</source>
        <translation>%1 (U-code %2)</translation>
    </message>
    <message>
        <source>%1（U码 %2，地址 %3）</source>
        <translation>%1 (U-code %2, address %3)</translation>
    </message>
    <message>
        <source>设备：%1</source>
        <translation>Device: %1</translation>
    </message>
</context>
<context>
    <name>DeviceProber</name>
    <message>
        <source>在%1秒内没有应答。</source>
        <translation>No answer within %1 s.</translation>
    </message>
</context>
<context>
    <name>DeviceProgramStatusTexts</name>
    <message>
        <source>已是批准版本</source>
        <translation>current</translation>
    </message>
    <message>
        <source>版本较旧</source>
        <translation>outdated</translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation>modified at the machine</translation>
    </message>
    <message>
        <source>缺少</source>
        <translation>missing</translation>
    </message>
    <message>
        <source>不在程序库中</source>
        <translation>not in the library</translation>
    </message>
</context>
<context>
    <name>DeviceStatus</name>
    <message>
        <source>在线</source>
        <translation>Online</translation>
    </message>
    <message>
        <source>离线</source>
        <translation>Offline</translation>
    </message>
    <message>
        <source>另一台设备</source>
        <translation>Another device</translation>
    </message>
    <message>
        <source>未知</source>
        <translation>Unknown</translation>
    </message>
    <message>
        <source>从未</source>
        <translation>Never</translation>
    </message>
    <message>
        <source>状态：%1
地址：%2
U码：%3
最后在线：%4</source>
        <translation>State: %1
Address: %2
U-code: %3
Last online: %4</translation>
    </message>
    <message>
        <source>
最后错误：%1</source>
        <translation>
Last error: %1</translation>
    </message>
</context>
<context>
    <name>DiscoveryCommands</name>
    <message>
        <source>--timeout %1 按毫秒读取；--timeout 现在以秒为单位（--timeout %2）</source>
        <translation>--timeout %1 read as milliseconds; --timeout takes seconds now (--timeout %2)</translation>
    </message>
    <message>
        <source>不是 U码</source>
        <translation>not a U-code</translation>
    </message>
    <message>
        <source>工厂数据库是新的或已被替换；列出的是本电脑上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>the plant database is new or was replaced; listing this PC's last copy of the catalogue (velkorctl db restore puts it back there)</translation>
    </message>
    <message>
        <source>无法连接工厂数据库；列出的是本电脑上次读取的设备列表副本</source>
        <translation>the plant database cannot be reached; listing this PC's last copy of the catalogue</translation>
    </message>
</context>
<context>
    <name>FileListModel</name>
    <message>
        <source>名称</source>
        <translation>Name</translation>
    </message>
    <message>
        <source>大小</source>
        <translation>Size</translation>
    </message>
    <message>
        <source>修改时间</source>
        <translation>Modified</translation>
    </message>
    <message>
        <source>程序库</source>
        <translation>Library</translation>
    </message>
</context>
<context>
    <name>FileToolsService</name>
    <message>
        <source>无法打开编辑器。请在 工具 → 设置… → 编辑器 中选择编辑器。本地副本：%1</source>
        <translation>Cannot open the editor. Choose one in Tools → Settings… → Editor. Local copy: %1</translation>
    </message>
</context>
<context>
    <name>JournalCommands</name>
    <message>
        <source>已删除 %1 条早于 %2 天的记录</source>
        <translation>removed %1 records older than %2 days</translation>
    </message>
    <message>
        <source>DAYS 应是正整数（天数）</source>
        <translation>DAYS is a positive number of days</translation>
    </message>
    <message>
        <source>多余的参数</source>
        <translation>unknown argument</translation>
    </message>
    <message>
        <source>--prune 不能与其它选项一起使用</source>
        <translation>--prune stands alone</translation>
    </message>
    <message>
        <source>不是日期（YYYY-MM-DD）</source>
        <translation>not a date (YYYY-MM-DD)</translation>
    </message>
</context>
<context>
    <name>JournalModel</name>
    <message>
        <source>成功</source>
        <translation>Succeeded</translation>
    </message>
    <message>
        <source>时间</source>
        <translation>Time</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>地址</source>
        <translation>Address</translation>
    </message>
    <message>
        <source>操作</source>
        <translation>Operation</translation>
    </message>
    <message>
        <source>设备路径</source>
        <translation>Device path</translation>
    </message>
    <message>
        <source>本地路径</source>
        <translation>Local path</translation>
    </message>
    <message>
        <source>大小(字节)</source>
        <translation>Size (bytes)</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>用时(秒)</source>
        <translation>Duration (s)</translation>
    </message>
    <message>
        <source>校验</source>
        <translation>Verification</translation>
    </message>
    <message>
        <source>成功：%1</source>
        <translation>Succeeded: %1</translation>
    </message>
    <message>
        <source>电脑</source>
        <translation>PC</translation>
    </message>
</context>
<context>
    <name>JournalRecord</name>
    <message>
        <source>上传</source>
        <translation>Upload</translation>
    </message>
    <message>
        <source>下载</source>
        <translation>Download</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>重命名</source>
        <translation>Rename</translation>
    </message>
    <message>
        <source>新建文件夹</source>
        <translation>New folder</translation>
    </message>
    <message>
        <source>格式化</source>
        <translation>Format</translation>
    </message>
    <message>
        <source>固件升级</source>
        <translation>Firmware update</translation>
    </message>
    <message>
        <source>同步上传</source>
        <translation>Sync upload</translation>
    </message>
    <message>
        <source>同步删除</source>
        <translation>Sync delete</translation>
    </message>
    <message>
        <source>编辑上传</source>
        <translation>Upload after editing</translation>
    </message>
    <message>
        <source>比较</source>
        <translation>Compare</translation>
    </message>
    <message>
        <source>大小一致</source>
        <translation>Size matches</translation>
    </message>
    <message>
        <source>大小不符</source>
        <translation>Size differs</translation>
    </message>
    <message>
        <source>未校验</source>
        <translation>Not verified</translation>
    </message>
    <message>
        <source>内容一致</source>
        <translation>Content matches</translation>
    </message>
    <message>
        <source>内容不符</source>
        <translation>Content differs</translation>
    </message>
    <message>
        <source>被其它传输改写</source>
        <translation>Overwritten by another transfer</translation>
    </message>
    <message>
        <source>新建空文件</source>
        <translation>New empty file</translation>
    </message>
    <message>
        <source>设置U盘模式</source>
        <translation>Set USB disk mode</translation>
    </message>
    <message>
        <source>模拟插拔</source>
        <translation>Simulated re-plug</translation>
    </message>
</context>
<context>
    <name>LibraryApprovalTexts</name>
    <message>
        <source>批准</source>
        <translation>approved</translation>
    </message>
    <message>
        <source>撤销批准</source>
        <translation>withdrawn</translation>
    </message>
    <message>
        <source>设备文件夹以 / 开头</source>
        <translation>a device folder starts with /</translation>
    </message>
    <message>
        <source>组名为 1 到 %1 个字符</source>
        <translation>a group name has 1 to %1 characters</translation>
    </message>
    <message>
        <source>组名不含控制字符和 @</source>
        <translation>a group name holds no control characters and no @</translation>
    </message>
</context>
<context>
    <name>LibraryCommands</name>
    <message>
        <source>应是 1 到 86400 之间的秒数</source>
        <translation>should be a number of seconds from 1 to 86400</translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation>no device has approved programs</translation>
    </message>
    <message>
        <source>此子命令不接受该选项</source>
        <translation>this sub-command does not take that option</translation>
    </message>
    <message>
        <source>与最新版本 %1 相同，未添加</source>
        <translation>the same as the latest revision %1: nothing added</translation>
    </message>
    <message>
        <source>不是版本（r3 或 3）</source>
        <translation>not a revision (r3 or 3)</translation>
    </message>
    <message>
        <source>不在设备列表中</source>
        <translation>not in the catalogue</translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3（%4）</source>
        <translation>%1 %2 approved for %3 (%4)</translation>
    </message>
    <message>
        <source>%1 %2 已是 %3 的批准版本，未作更改</source>
        <translation>%1 %2 is the approved revision for %3 already: nothing changed</translation>
    </message>
    <message>
        <source>%1 已撤销对 %2 的批准</source>
        <translation>%1: the approval for %2 withdrawn</translation>
    </message>
    <message>
        <source>不是 library 的子命令</source>
        <translation>not a sub-command of library</translation>
    </message>
    <message>
        <source>无法连接设备</source>
        <translation>cannot connect to the device</translation>
    </message>
    <message>
        <source>无法确认设备</source>
        <translation>cannot confirm the device</translation>
    </message>
    <message>
        <source>  要替换它请加上 --replace-modified %1:%2</source>
        <translation>  to replace it, add --replace-modified %1:%2</translation>
    </message>
    <message>
        <source>要按上面的计划发送 %1 个文件吗？[y/N] </source>
        <translation>Send %1 file(s) as planned above? [y/N] </translation>
    </message>
    <message>
        <source>是</source>
        <translation>yes</translation>
    </message>
    <message>
        <source>%1/%2 正在发送 %3</source>
        <translation>%1/%2 sending %3</translation>
    </message>
    <message>
        <source>试运行不发送，不能同时使用</source>
        <translation>a dry run sends nothing: not both</translation>
    </message>
    <message>
        <source>应是 设备:设备路径，例如 K7P:/O1234</source>
        <translation>should be DEVICE:DEVPATH, as in K7P:/O1234</translation>
    </message>
    <message>
        <source>这台设备不在要发布的设备中</source>
        <translation>this device is not among those released to</translation>
    </message>
    <message>
        <source>不在终端上，无法询问；确认计划后请加上 --yes （先用 --dry-run 查看计划）</source>
        <translation>not on a terminal, so nobody can be asked: add --yes once the plan is right (see it with --dry-run)</translation>
    </message>
    <message>
        <source>设备上没有这个在机床上修改过的程序</source>
        <translation>the device holds no program of that name modified at the machine</translation>
    </message>
    <message>
        <source>没有要发送的文件</source>
        <translation>nothing to send</translation>
    </message>
    <message>
        <source>未发送任何文件</source>
        <translation>nothing sent</translation>
    </message>
    <message>
        <source>加 --json 时不能询问：请加上 --yes 或 --dry-run</source>
        <translation>with --json nobody can be asked: add --yes or --dry-run</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation>Group %1: %2 devices added</translation>
    </message>
    <message>
        <source>不在设备组 %1 中</source>
        <translation>not in group %1</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation>Group %1: %2 devices taken out</translation>
    </message>
    <message>
        <source>请给出 --approve 或 --set-aside 之一</source>
        <translation>give one of --approve or --set-aside</translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation>%1 %2 set aside, still in the library</translation>
    </message>
    <message>
        <source>与已有版本 %1 相同，未添加</source>
        <translation>the same as the existing revision %1, not added</translation>
    </message>
</context>
<context>
    <name>LibraryRevisionTexts</name>
    <message>
        <source>添加的文件</source>
        <translation>file added</translation>
    </message>
    <message>
        <source>编辑</source>
        <translation>edit</translation>
    </message>
    <message>
        <source>从机床收回</source>
        <translation>collected from a machine</translation>
    </message>
    <message>
        <source>从机床收回 %1</source>
        <translation>collected from %1</translation>
    </message>
    <message>
        <source>待审核</source>
        <translation>pending review</translation>
    </message>
    <message>
        <source>已搁置</source>
        <translation>set aside</translation>
    </message>
    <message>
        <source>已批准</source>
        <translation>approved</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
</context>
<context>
    <name>LibraryTexts</name>
    <message>
        <source>不是可用的程序名称：%1</source>
        <translation>not a usable program name: %1</translation>
    </message>
    <message>
        <source>程序库中没有程序 %1</source>
        <translation>the library has no program %1</translation>
    </message>
    <message>
        <source>程序 %1 没有版本 %2</source>
        <translation>program %1 has no revision %2</translation>
    </message>
    <message>
        <source>程序 %1 没有批准给设备 %2 的版本</source>
        <translation>program %1 has no revision approved for device %2</translation>
    </message>
    <message>
        <source>无法读取文件 %1：%2</source>
        <translation>cannot read file %1: %2</translation>
    </message>
    <message>
        <source>文件 %1 在读取期间被修改，未加入程序库；请重试</source>
        <translation>file %1 changed while it was read and was not added to the library; please try again</translation>
    </message>
    <message>
        <source>文件 %1 超过 256 MiB，程序库不收录</source>
        <translation>file %1 is larger than 256 MiB, more than the library takes</translation>
    </message>
    <message>
        <source>无法写入程序库 %1：%2</source>
        <translation>cannot write to the library %1: %2</translation>
    </message>
    <message>
        <source>程序 %1 版本 %2 的内容已损坏（SHA-256 不符）</source>
        <translation>the content of program %1 revision %2 is damaged (its SHA-256 does not match)</translation>
    </message>
    <message>
        <source>程序库数据库出错：%1</source>
        <translation>library database error: %1</translation>
    </message>
    <message>
        <source>程序库文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation>the library file %1 has schema version %2, newer than this program&apos;s %3: it is left as it is; please update Velkor Nav on this PC</translation>
    </message>
    <message>
        <source>程序库文件 %1 被另一个程序占用，请稍后重试</source>
        <translation>the library file %1 is held by another program; please try again later</translation>
    </message>
    <message>
        <source>程序库在工厂数据库 %1 中，现在无法使用：%2；什么也没有更改</source>
        <translation>the library is kept in the plant database %1, which cannot be used now: %2; nothing was changed</translation>
    </message>
    <message>
        <source>不是可用的设备文件夹 %1：%2</source>
        <translation>not a usable device folder %1: %2</translation>
    </message>
    <message>
        <source>不是可用的设备组名称 %1：%2</source>
        <translation>Not a usable group name %1: %2</translation>
    </message>
    <message>
        <source>没有设备组 %1</source>
        <translation>There is no group %1</translation>
    </message>
    <message>
        <source>程序 %1 对设备 %2 的批准来自设备组 %3：请撤销该组的批准，或将设备移出该组</source>
        <translation>The approval of program %1 for device %2 is that of group %3: withdraw the group&apos;s approval, or take the device out of the group</translation>
    </message>
    <message>
        <source>程序 %1 的版本 %2 不在待审核中</source>
        <translation>Revision %2 of program %1 is not pending review</translation>
    </message>
</context>
<context>
    <name>LinkCommands</name>
    <message>
        <source>设备仍处于模式 %1</source>
        <translation>the device stays in mode %1</translation>
    </message>
    <message>
        <source>要删除文件夹，请在路径末尾加 /：%1/</source>
        <translation>To delete the folder, end the path with /: %1/</translation>
    </message>
    <message>
        <source>要删除文件，请去掉路径末尾的 /。</source>
        <translation>To delete the file, leave out the / at the end of the path.</translation>
    </message>
    <message>
        <source>%1；U盘正在使用，加 --force 仍会重新插入</source>
        <translation>%1; the disk is in use, --force re-plugs it anyway</translation>
    </message>
    <message>
        <source>不会删除设备的根文件夹；请给出其中要删除的条目</source>
        <translation>refusing to delete the device's root folder; name what is inside it</translation>
    </message>
    <message>
        <source>根文件夹不能改名</source>
        <translation>the root folder cannot be renamed</translation>
    </message>
    <message>
        <source>文件夹不能移到它自己里面</source>
        <translation>a folder cannot move into itself</translation>
    </message>
    <message>
        <source>模式应是 1、0 或 -1</source>
        <translation>mode must be 1, 0 or -1</translation>
    </message>
</context>
<context>
    <name>MachineCopyCollector</name>
    <message>
        <source>从 %1 收集</source>
        <translation>collected from %1</translation>
    </message>
    <message>
        <source>设备上没有这个文件</source>
        <translation>the device has no such file</translation>
    </message>
    <message>
        <source>是文件夹，不是文件</source>
        <translation>a folder, not a file</translation>
    </message>
    <message>
        <source>已添加 %1</source>
        <translation>Added %1</translation>
    </message>
    <message>
        <source>%1 与最新版本 %2 相同，未添加</source>
        <translation>%1 equals the latest revision %2; nothing added</translation>
    </message>
    <message>
        <source>%1 与已有版本 %2 相同，未添加</source>
        <translation>%1 is the same as the existing revision %2, not added</translation>
    </message>
</context>
<context>
    <name>MainWindow</name>
    <message>
        <source>Velkor Nav v0.9d</source>
        <translation>Velkor Nav v0.9d</translation>
    </message>
    <message>
        <source>工具(&amp;T)</source>
        <translation>&amp;Tools</translation>
    </message>
    <message>
        <source>帮助(&amp;H)</source>
        <translation>&amp;Help</translation>
    </message>
    <message>
        <source>快捷工具栏</source>
        <translation>Toolbar</translation>
    </message>
    <message>
        <source>添加设备</source>
        <translation>Add Device</translation>
    </message>
    <message>
        <source>设备组网</source>
        <translation>Network Setup</translation>
    </message>
    <message>
        <source>关于</source>
        <translation>About</translation>
    </message>
    <message>
        <source>Splitter</source>
        <translation>Splitter</translation>
    </message>
    <message>
        <source>发送到设备</source>
        <translation>Send to Device</translation>
    </message>
    <message>
        <source>确认</source>
        <translation>Confirm</translation>
    </message>
    <message>
        <source>确定要删除 *所有* 设备与快捷方式吗？</source>
        <translation>Remove *all* devices and shortcuts?</translation>
    </message>
    <message>
        <source>错误</source>
        <translation>Error</translation>
    </message>
    <message>
        <source>删除失败，请重试。</source>
        <translation>Could not delete. Please try again.</translation>
    </message>
    <message>
        <source>确定要清空所有快捷方式吗？</source>
        <translation>Remove all shortcuts?</translation>
    </message>
    <message>
        <source>下面的工作还没有完成：
%1

关闭会停止它们；没有传完的文件在传输记录中记为“已取消”。</source>
        <translation>This work is not finished yet:
%1

Closing stops it; files not fully transferred are recorded as "cancelled" in the transfer journal.</translation>
    </message>
    <message>
        <source>停止并关闭</source>
        <translation>Stop and Close</translation>
    </message>
    <message>
        <source>取消</source>
        <translation>Cancel</translation>
    </message>
    <message>
        <source>“%1”正在传输文件</source>
        <translation>"%1" is transferring files</translation>
    </message>
    <message>
        <source>同步监视正在运行</source>
        <translation>The sync monitor is running</translation>
    </message>
    <message>
        <source>编辑的文件 %1 正在传输（修改会保留，下次启动时可以再上传）</source>
        <translation>The edited file %1 is being transferred (your changes are kept and can be uploaded at the next start)</translation>
    </message>
    <message>
        <source>清空设备列表(&amp;C)</source>
        <translation>&amp;Clear Device List</translation>
    </message>
    <message>
        <source>添加设备(&amp;A)</source>
        <translation>&amp;Add Device</translation>
    </message>
    <message>
        <source>设备组网(&amp;N)</source>
        <translation>&amp;Network Setup</translation>
    </message>
    <message>
        <source>升级最新软件(&amp;U)</source>
        <translation>&amp;Update Devices from a Folder (Sync Monitor)…</translation>
    </message>
    <message>
        <source>传输记录(&amp;J)</source>
        <translation>Transfer &amp;Journal</translation>
    </message>
    <message>
        <source>程序库(&amp;L)</source>
        <translation>Program &amp;Library</translation>
    </message>
    <message>
        <source>设备与快捷方式(&amp;D)</source>
        <translation>&amp;Devices and Shortcuts</translation>
    </message>
    <message>
        <source>快捷方式(&amp;S)</source>
        <translation>&amp;Shortcuts Only</translation>
    </message>
    <message>
        <source>设置(&amp;S)…</source>
        <translation>&amp;Settings…</translation>
    </message>
    <message>
        <source>关于(&amp;A)</source>
        <translation>&amp;About</translation>
    </message>
</context>
<context>
    <name>PlantSettingsPage</name>
    <message>
        <source>本电脑的文件</source>
        <translation>This PC's files</translation>
    </message>
    <message>
        <source>工厂数据库，连接地址：</source>
        <translation>Plant database, connection address:</translation>
    </message>
    <message>
        <source>测试连接</source>
        <translation>Test connection</translation>
    </message>
    <message>
        <source>复制本电脑的数据到这个数据库</source>
        <translation>Copy this PC's data into this database</translation>
    </message>
    <message>
        <source>更改在下次启动客户端时生效。密码请写在 ~/.pgpass 中，不要写在地址里。</source>
        <translation>Changes take effect the next time the client starts. Keep the password in ~/.pgpass, not in the address.</translation>
    </message>
    <message>
        <source>环境变量 VELKOR_DATABASE 已设置，由它决定使用哪个数据库。</source>
        <translation>The environment variable VELKOR_DATABASE is set: it decides which database is used.</translation>
    </message>
    <message>
        <source>正在读取数据库的状态…</source>
        <translation>Reading the database's state…</translation>
    </message>
    <message>
        <source>现在使用：本电脑的文件。</source>
        <translation>In use now: this PC's files.</translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器应答（PostgreSQL %2）。</source>
        <translation>In use now: the plant database %1; the server answers (PostgreSQL %2).</translation>
    </message>
    <message>
        <source>现在使用：工厂数据库 %1，服务器没有应答：%2</source>
        <translation>In use now: the plant database %1; the server does not answer: %2</translation>
    </message>
    <message>
        <source>本电脑上有 %1 条传输记录等待发送到服务器。</source>
        <translation>%1 transfer journal record(s) on this PC wait to be sent to the server.</translation>
    </message>
    <message>
        <source>请填写工厂数据库的连接地址。</source>
        <translation>Enter the plant database's connection address.</translation>
    </message>
    <message>
        <source>正在连接 %1…</source>
        <translation>Connecting to %1…</translation>
    </message>
    <message>
        <source>这不是有效的连接地址：%1</source>
        <translation>This is not a valid connection address: %1</translation>
    </message>
    <message>
        <source>无法连接到这个数据库：%1</source>
        <translation>Cannot connect to this database: %1</translation>
    </message>
    <message>
        <source>数据库应答了，但拒绝了这台电脑：%1</source>
        <translation>The database answered but refused this PC: %1</translation>
    </message>
    <message>
        <source>连接成功。</source>
        <translation>Connected.</translation>
    </message>
    <message>
        <source>正在复制本电脑的数据…</source>
        <translation>Copying this PC's data…</translation>
    </message>
    <message>
        <source>复制失败：%1</source>
        <translation>Copy failed: %1</translation>
    </message>
    <message>
        <source>已复制：%1 个设备，%2 个快捷方式，%3 条传输记录，%4 个同步路径。数据库中原有的内容保持不变。</source>
        <translation>Copied: %1 device(s), %2 shortcut(s), %3 journal record(s), %4 synced path(s). What the database held already stays as it was.</translation>
    </message>
    <message>
        <source>设备列表、快捷方式、传输记录和同步状态可以保存在本电脑上，也可以保存在全厂共用的 PostgreSQL 数据库中。</source>
        <translation>The device list, the shortcuts, the transfer journal and the sync state can be kept on this PC or in a PostgreSQL database shared by the whole plant.</translation>
    </message>
</context>
<context>
    <name>ProgramNameTexts</name>
    <message>
        <source>名称为空</source>
        <translation>the name is empty</translation>
    </message>
    <message>
        <source>名称中不能有 /</source>
        <translation>a name cannot contain /</translation>
    </message>
</context>
<context>
    <name>QBroDlg</name>
    <message>
        <source>同步测试</source>
        <translation>Sync Monitor: Update Devices from a Folder</translation>
    </message>
    <message>
        <source>当前固定IP设备</source>
        <translation>Fixed-IP devices</translation>
    </message>
    <message>
        <source>设置监视目录</source>
        <translation>Set Watched Folder</translation>
    </message>
    <message>
        <source>开始</source>
        <translation>Start</translation>
    </message>
    <message>
        <source>清除操作记录</source>
        <translation>Clear Log</translation>
    </message>
    <message>
        <source>退出</source>
        <translation>Exit</translation>
    </message>
    <message>
        <source>选择被监视的目录</source>
        <translation>Choose the Folder to Watch</translation>
    </message>
    <message>
        <source>目录设置完毕，请开始监视</source>
        <translation>Folder set. Press Start to begin monitoring.</translation>
    </message>
    <message>
        <source>尚未设置监视目录，请先设置监视目录。</source>
        <translation>No watched folder yet. Set the watched folder first.</translation>
    </message>
    <message>
        <source>每10s扫描一次变动，监视开始...</source>
        <translation>Monitoring started: checking for changes every 10 s...</translation>
    </message>
    <message>
        <source>正在读取各设备上的文件，计算第一轮同步的预览…</source>
        <translation>Reading the files on each device to preview the first sync cycle…</translation>
    </message>
    <message>
        <source>没有确认预览，监视没有开始，设备上的文件没有改动。</source>
        <translation>The preview was not confirmed: monitoring has not started and no file on the devices was changed.</translation>
    </message>
    <message>
        <source>预览已确认：</source>
        <translation>Preview confirmed: </translation>
    </message>
    <message>
        <source>%1：%2</source>
        <translation>%1: %2</translation>
    </message>
    <message>
        <source>删除已暂停</source>
        <translation>Deletions held</translation>
    </message>
    <message>
        <source>监视目录中已没有下面这些文件，但本轮同步没有从设备上删除它们（原因见记录）：
%1

要从设备上删除它们吗？</source>
        <translation>The watched folder no longer has the files below, but this cycle did not delete them from the devices (the log says why):
%1

Delete them from the devices?</translation>
    </message>
    <message>
        <source>删除</source>
        <translation>Delete</translation>
    </message>
    <message>
        <source>不删除</source>
        <translation>Do not delete</translation>
    </message>
    <message>
        <source>没有确认删除，设备上的这些文件保留。</source>
        <translation>Deletion not confirmed; the files stay on the devices.</translation>
    </message>
    <message>
        <source>已确认删除，下一轮同步删除设备上仍未改动的这些文件。</source>
        <translation>Deletion confirmed; the next cycle deletes those of the files that are unchanged on the devices.</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>监视正在运行。关闭窗口会停止监视，正在发送的文件不会发送完。
要停止监视并关闭窗口吗？</source>
        <translation>The monitor is running. Closing the window stops it, and the file being sent is not finished.
Stop the monitor and close the window?</translation>
    </message>
    <message>
        <source>预览已取消，监视没有开始，设备上的文件没有改动。</source>
        <translation>Preview cancelled; the monitor did not start and no file on the devices was changed.</translation>
    </message>
    <message>
        <source>正在停止：正在发送的文件发送完后，监视结束。</source>
        <translation>Stopping: the monitor ends once the file being sent is done.</translation>
    </message>
</context>
<context>
    <name>QObject</name>
    <message>
        <source>发送到设备</source>
        <translation>Send to Device</translation>
    </message>
</context>
<context>
    <name>RegistrySettings</name>
    <message>
        <source>含有不属于设置文件的字节</source>
        <translation>it holds bytes no settings file has</translation>
    </message>
    <message>
        <source>格式错误</source>
        <translation>it is malformed</translation>
    </message>
    <message>
        <source>没有一项可读的设置</source>
        <translation>not one setting in it can be read</translation>
    </message>
    <message>
        <source>设置文件 %1 无法读取：%2。</source>
        <translation>The settings file %1 cannot be read: %2.</translation>
    </message>
    <message>
        <source>无法为它保存副本。</source>
        <translation>No copy of it could be kept.</translation>
    </message>
    <message>
        <source>已保存一份副本：%1。</source>
        <translation>It was kept as %1.</translation>
    </message>
    <message>
        <source>设备列表和设置暂时从空白开始；新添加的设备会写入新的设置文件。</source>
        <translation>The device list and settings start empty for now; devices you add go into a new settings file.</translation>
    </message>
</context>
<context>
    <name>ReplaceQuestion</name>
    <message>
        <source>大小未知</source>
        <translation>size unknown</translation>
    </message>
    <message>
        <source>%1（%2字节）</source>
        <translation>%1 (%2 bytes)</translation>
    </message>
    <message>
        <source>修改时间未知</source>
        <translation>modified at an unknown time</translation>
    </message>
    <message>
        <source>%1：%2，%3</source>
        <translation>%1: %2, %3</translation>
    </message>
    <message>
        <source>（较新）</source>
        <translation> (newer)</translation>
    </message>
</context>
<context>
    <name>ResultCode</name>
    <message>
        <source>执行成功。</source>
        <translation>Completed successfully.</translation>
    </message>
    <message>
        <source>CF卡头：卡头未插入主机。</source>
        <translation>CF card head: the head is not plugged into the machine.</translation>
    </message>
    <message>
        <source>CF卡头：执行命令错误。</source>
        <translation>CF card head: the command failed.</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到USB。</source>
        <translation>CF card head: waiting for the card to mount on USB.</translation>
    </message>
    <message>
        <source>CF卡头：等待卡挂载到主机。</source>
        <translation>CF card head: waiting for the card to mount on the machine.</translation>
    </message>
    <message>
        <source>CF卡头：用户终止操作。</source>
        <translation>CF card head: cancelled by the user.</translation>
    </message>
    <message>
        <source>CF卡头：切换模式错误。</source>
        <translation>CF card head: could not switch mode.</translation>
    </message>
    <message>
        <source>CF卡头：执行超时。</source>
        <translation>CF card head: timed out.</translation>
    </message>
    <message>
        <source>CF卡头：执行错误。</source>
        <translation>CF card head: failed.</translation>
    </message>
    <message>
        <source>CF卡头：空闲。</source>
        <translation>CF card head: idle.</translation>
    </message>
    <message>
        <source>通信：设备正在忙。稍后重试。</source>
        <translation>Network: the device is busy. Try again later.</translation>
    </message>
    <message>
        <source>通信：接收返回数据超时，可能网速太慢。稍后重试。</source>
        <translation>Network: no reply in time; the network may be too slow. Try again later.</translation>
    </message>
    <message>
        <source>通信：网络数据无法到达目标设备。稍后重试</source>
        <translation>Network: data cannot reach the device. Try again later.</translation>
    </message>
    <message>
        <source>文件：本地文件错误，可能它正被其它程序独占读写。请检查。</source>
        <translation>File: local file error; another program may be holding it. Please check.</translation>
    </message>
    <message>
        <source>命令：未知命令，尚未实现。</source>
        <translation>Command: unknown command, not implemented.</translation>
    </message>
    <message>
        <source>操作已取消。</source>
        <translation>Cancelled.</translation>
    </message>
    <message>
        <source>通信：传输停滞，数据连接长时间没有进展。稍后重试。</source>
        <translation>Network: the transfer stalled; the data connection made no progress for a long time. Try again later.</translation>
    </message>
    <message>
        <source>文件：不是普通文件（管道、套接字或设备文件），已跳过。</source>
        <translation>File: not a regular file (a pipe, socket or device file); skipped.</translation>
    </message>
    <message>
        <source>设备上的文件大小与本地不符。</source>
        <translation>The file size on the device does not match the local file.</translation>
    </message>
    <message>
        <source>文件：本地文件无法读取，请检查它是否存在及读取权限。</source>
        <translation>File: the local file cannot be read; check that it exists and that you may read it.</translation>
    </message>
    <message>
        <source>文件：本地文件在发送过程中变短了。</source>
        <translation>File: the local file got shorter while it was being sent.</translation>
    </message>
    <message>
        <source>文件：文件大于4GB，设备无法保存。</source>
        <translation>File: larger than 4 GB; the device cannot store it.</translation>
    </message>
    <message>
        <source>文件：另一个本地文件与它只有大小写不同，设备上只能保存其中一个。</source>
        <translation>File: another local file differs from it only in letter case; the device can keep only one of them.</translation>
    </message>
    <message>
        <source>发生了其它错误，错误代码为：%1</source>
        <translation>Unexpected error, code %1</translation>
    </message>
    <message>
        <source>%1（%2）</source>
        <translation>%1 (%2)</translation>
    </message>
    <message>
        <source>设备报告了错误。</source>
        <translation>The device reported an error.</translation>
    </message>
    <message>
        <source>名称含有换行等控制字符，不能在设备与电脑之间传输。</source>
        <translation>The name contains a line feed or another control character and cannot travel between the device and this computer.</translation>
    </message>
    <message>
        <source>路径太长，无法发送到设备。</source>
        <translation>The path is too long to be sent to the device.</translation>
    </message>
    <message>
        <source>设备路径不能含有“.”或“..”。</source>
        <translation>A device path cannot contain "." or "..".</translation>
    </message>
    <message>
        <source>本地文件名不是有效的 UTF-8 编码，无法原样发送到设备。</source>
        <translation>The local file name is not valid UTF-8 and cannot be sent to the device as it is.</translation>
    </message>
    <message>
        <source>文件：本地磁盘已满。请腾出空间后重试。</source>
        <translation>File: the local disk is full. Free some space and try again.</translation>
    </message>
    <message>
        <source>文件：本地文件系统是只读的，无法写入。</source>
        <translation>File: the local file system is read-only and cannot be written.</translation>
    </message>
    <message>
        <source>文件：没有读写这个本地文件或文件夹的权限。</source>
        <translation>File: no permission to read or write this local file or folder.</translation>
    </message>
    <message>
        <source>文件：本地文件名或路径太长。</source>
        <translation>File: the local file name or path is too long.</translation>
    </message>
    <message>
        <source>文件：这个名称在本电脑上不安全：名称不能是“.”或“..”，也不能含有“/”或空字符。</source>
        <translation>File: this name is not safe on this PC: a name cannot be "." or "..", nor contain "/" or a NUL character.</translation>
    </message>
    <message>
        <source>文件：本地目标是符号链接，不会写到它指向的位置。</source>
        <translation>File: the local target is a symbolic link; nothing is written where it points.</translation>
    </message>
    <message>
        <source>文件：本地文件操作失败。</source>
        <translation>File: the local file operation failed.</translation>
    </message>
    <message>
        <source>有两个来源会写到同一个位置，已拒绝。</source>
        <translation>Two sources would be written to the same place; refused.</translation>
    </message>
    <message>
        <source>文件夹层次太深（可能是设备列出的文件夹循环），已停止。</source>
        <translation>The folders nest too deep (the device may list a folder inside itself); stopped.</translation>
    </message>
    <message>
        <source>文件：本地文件夹无法读取，其中的文件没有传输。</source>
        <translation>File: a local folder cannot be read; the files in it were not transferred.</translation>
    </message>
    <message>
        <source>不是可用的 IPv4 单播地址。</source>
        <translation>Not a usable IPv4 unicast address.</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>存储读写错误</source>
        <translation>storage read or write error</translation>
    </message>
    <message>
        <source>路径被设备拒绝</source>
        <translation>path refused by the device</translation>
    </message>
    <message>
        <source>同名文件已存在</source>
        <translation>a file of that name exists already</translation>
    </message>
    <message>
        <source>路径中的一部分不是文件夹</source>
        <translation>part of the path is not a folder</translation>
    </message>
    <message>
        <source>这是一个文件夹</source>
        <translation>it is a folder</translation>
    </message>
    <message>
        <source>设备存储空间已满</source>
        <translation>the device's storage is full</translation>
    </message>
    <message>
        <source>设备报告错误 %1</source>
        <translation>The device reported error %1</translation>
    </message>
    <message>
        <source>%1（%2）。</source>
        <translation>%1 (%2).</translation>
    </message>
    <message>
        <source>。</source>
        <translation>.</translation>
    </message>
    <message>
        <source>文件：本地路径中的一部分是文件，不是文件夹。</source>
        <translation>File: part of the local path is a file, not a folder.</translation>
    </message>
    <message>
        <source>设备上的文件已被其它传输改写</source>
        <translation>Another transfer wrote over the file on the device</translation>
    </message>
    <message>
        <source>设备上的文件内容与发送的不一致：读回的数据有错。</source>
        <translation>The file on the device differs from what was sent: the data read back is wrong.</translation>
    </message>
    <message>
        <source>目标位置已有同名文件，已跳过，没有替换。</source>
        <translation>A file of the same name is already at the target: skipped, not replaced.</translation>
    </message>
    <message>
        <source>同名文件已存在。请换一个名字。</source>
        <translation>A file or folder of that name already exists. Please choose another name.</translation>
    </message>
    <message>
        <source>文件：本地已有同名的文件夹，文件不能替换它。</source>
        <translation>File: a local folder has the same name, and a file cannot replace it.</translation>
    </message>
    <message>
        <source>这个地址上回答的不是目录中的那台设备，没有读写任何文件。</source>
        <translation>Another device than the catalogued one answers at this address; nothing was read or written.</translation>
    </message>
    <message>
        <source>通信：设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation>Communication: the device named a data port that cannot be used (outside 1–65535, or its own command, search or firmware port); no data was transferred.</translation>
    </message>
    <message>
        <source>设备上这个名称是另一种条目（文件或文件夹），或文件和文件夹同名，无法确定会删除哪一个，没有删除。</source>
        <translation>On the device this name is the other kind of entry (file or folder), or a file and a folder share it; it cannot be told which would be deleted, so nothing was deleted.</translation>
    </message>
    <message>
        <source>已开始，等待设备的结果。</source>
        <translation>Started; waiting for the device's outcome.</translation>
    </message>
    <message>
        <source>设备没有回答，不知道它是否已经完成。</source>
        <translation>The device did not answer: whether it was done is not known.</translation>
    </message>
    <message>
        <source>通信：设备的回答无法识别（格式或内容不对）。</source>
        <translation>Communication: the device's reply could not be understood (wrong format or content).</translation>
    </message>
    <message>
        <source>通信：设备中断了连接（连接被重置）。稍后重试。</source>
        <translation>Communication: the device broke off the connection (it was reset). Try again later.</translation>
    </message>
    <message>
        <source>通信：%1 上的设备回答的数据端口不可用（超出 1–65535，或是设备自己的命令、查找或固件端口），没有传输任何数据。</source>
        <translation>Communication: the device at %1 named a data port that cannot be used (outside 1–65535, or its own command, search or firmware port); no data was transferred.</translation>
    </message>
</context>
<context>
    <name>SendList</name>
    <message>
        <source>没有要发送的文件。</source>
        <translation>No files to send.</translation>
    </message>
    <message>
        <source>%1：文件不存在</source>
        <translation>%1: no such file</translation>
    </message>
    <message>
        <source>%1：无法读取</source>
        <translation>%1: cannot be read</translation>
    </message>
    <message>
        <source>%1：不是普通文件（管道、套接字或设备文件）</source>
        <translation>%1: not a regular file (a pipe, socket or device file)</translation>
    </message>
    <message>
        <source>以下文件无法发送，什么都没有发送：</source>
        <translation>These files cannot be sent, so nothing was sent:</translation>
    </message>
</context>
<context>
    <name>SyncPreview</name>
    <message>
        <source>监视目录里没有监视标记文件%1，可能没有挂载</source>
        <translation>the watched folder has no marker file %1; it may not be mounted</translation>
    </message>
    <message>
        <source>监视目录已不在原来的文件系统上，可能没有挂载</source>
        <translation>the watched folder is no longer on its file system; it may not be mounted</translation>
    </message>
    <message>
        <source>要删除 %1 个文件（共 %2 个同步的文件），超过了限定</source>
        <translation>%1 file(s) to delete of %2 synced, more than the limit</translation>
    </message>
</context>
<context>
    <name>main</name>
    <message>
        <source>正在运行的 Velkor Nav 没有响应</source>
        <translation>The running Velkor Nav does not respond</translation>
    </message>
    <message>
        <source>设置文件无法读取</source>
        <translation>Settings File Cannot Be Read</translation>
    </message>
</context>
<context>
    <name>SyncCommands</name>
    <message>
        <source>无法打开文件夹</source>
        <translation>cannot open the folder</translation>
    </message>
    <message>
        <source>监视模块在 %1 秒内没有结束，随程序一起结束</source>
        <translation>the monitor did not end within %1 s; it ends with the program</translation>
    </message>
    <message>
        <source>无法接收中断信号</source>
        <translation>cannot watch for Ctrl-C</translation>
    </message>
    <message>
        <source>试运行：不发送也不删除任何文件</source>
        <translation>dry run: nothing is sent or deleted</translation>
    </message>
    <message>
        <source>未加 --delete，本轮不删除列为删除的文件</source>
        <translation>without --delete the cycle deletes none of the files listed to delete</translation>
    </message>
    <message>
        <source>文件夹中没有文件：第一轮不删除任何文件</source>
        <translation>the folder holds no files: the first cycle deletes nothing</translation>
    </message>
    <message>
        <source>无法列出设备上的文件：%1</source>
        <translation>cannot list the device: %1</translation>
    </message>
    <message>
        <source>已是最新</source>
        <translation>up to date</translation>
    </message>
    <message>
        <source>%1 个待上传</source>
        <translation>%1 to upload</translation>
    </message>
    <message>
        <source>%1 个待替换</source>
        <translation>%1 to replace</translation>
    </message>
    <message>
        <source>%1 个待删除</source>
        <translation>%1 to delete</translation>
    </message>
    <message>
        <source>%1 个拒绝发送</source>
        <translation>%1 refused</translation>
    </message>
    <message>
        <source>，</source>
        <translation>, </translation>
    </message>
    <message>
        <source>上传 %1</source>
        <translation>upload %1</translation>
    </message>
    <message>
        <source>替换 %1</source>
        <translation>replace %1</translation>
    </message>
    <message>
        <source>删除 %1</source>
        <translation>delete %1</translation>
    </message>
    <message>
        <source>也由 %1 镜像</source>
        <translation>also mirrored from %1</translation>
    </message>
    <message>
        <source>拒绝 %1：%2</source>
        <translation>refuse %1: %2</translation>
    </message>
    <message>
        <source>应是 1 到 %1 之间的数</source>
        <translation>a number from 1 to %1</translation>
    </message>
    <message>
        <source>应是 0 或更大的整数</source>
        <translation>a whole number, 0 or more</translation>
    </message>
    <message>
        <source>没有给出文件夹</source>
        <translation>no folder given</translation>
    </message>
    <message>
        <source>只能给出一个文件夹</source>
        <translation>one folder only</translation>
    </message>
    <message>
        <source>%1 个保留</source>
        <translation>%1 kept</translation>
    </message>
    <message>
        <source>保留 %1：%2</source>
        <translation>keep %1: %2</translation>
    </message>
    <message>
        <source>试运行不记下确认，不能同时使用</source>
        <translation>a dry run stores no confirmation; not with --dry-run</translation>
    </message>
    <message>
        <source>应是 设备:文件名，文件在设备的根目录中</source>
        <translation>should be DEVICE:NAME, the file in the device's root folder</translation>
    </message>
    <message>
        <source>同步的设备中没有这台设备</source>
        <translation>no such device among the synced ones</translation>
    </message>
    <message>
        <source>%1 个暂不删除</source>
        <translation>%1 held, not deleted</translation>
    </message>
    <message>
        <source>暂不删除 %1：%2</source>
        <translation>not deleting %1: %2</translation>
    </message>
</context>
<context>
    <name>TransferCommands</name>
    <message>
        <source>已中断：%1 个文件中有 %2 个已到达</source>
        <translation>interrupted: %2 of %1 files arrived</translation>
    </message>
    <message>
        <source>设备上的文件在读取期间被改动</source>
        <translation>the device file changed while it was read</translation>
    </message>
    <message>
        <source>无法列出设备上的文件夹</source>
        <translation>a device folder could not be listed</translation>
    </message>
    <message>
        <source>无法搜索本地文件</source>
        <translation>the local files could not be searched</translation>
    </message>
    <message>
        <source>无法确定目标位置已有哪些文件：%1</source>
        <translation>cannot tell which files exist at the target: %1</translation>
    </message>
    <message>
        <source>已下载 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation>downloaded %1 of %2 files, %3 in %4 s (%5/s)</translation>
    </message>
    <message>
        <source>已上传 %1/%2 个文件，%3，用时 %4 秒（%5/秒）</source>
        <translation>uploaded %1 of %2 files, %3 in %4 s (%5/s)</translation>
    </message>
    <message>
        <source>跳过 1 个已存在的文件：</source>
        <translation>skipped 1 file that already exists:</translation>
    </message>
    <message>
        <source>跳过 %1 个已存在的文件：</source>
        <translation>skipped %1 files that already exist:</translation>
    </message>
    <message>
        <source>文件夹不存在（--parents 可以创建它）</source>
        <translation>no such folder (--parents makes it)</translation>
    </message>
    <message>
        <source>文件或文件夹不存在</source>
        <translation>no such file or folder</translation>
    </message>
    <message>
        <source>正在搜索：%1 个文件，%2</source>
        <translation>searching: %1 files, %2</translation>
    </message>
    <message>
        <source>应是 size、content 或 none</source>
        <translation>size, content or none</translation>
    </message>
    <message>
        <source>标准输出只能接收一个设备文件</source>
        <translation>standard output takes one device file</translation>
    </message>
    <message>
        <source>标准输入只能写到设备上的文件，不能写到文件夹</source>
        <translation>standard input goes to a device file, not a folder</translation>
    </message>
    <message>
        <source>标准输出用来传送文件，不能同时用 --json</source>
        <translation>standard output carries the file, not --json</translation>
    </message>
    <message>
        <source>标准输入只能单独写到一个设备文件</source>
        <translation>standard input goes alone to one device file</translation>
    </message>
</context>
<context>
    <name>CtlArguments</name>
    <message>
        <source>未知选项</source>
        <translation>unknown option</translation>
    </message>
    <message>
        <source>这个选项不带值</source>
        <translation>this option takes no value</translation>
    </message>
    <message>
        <source>缺少这个选项的值</source>
        <translation>this option needs a value</translation>
    </message>
</context>
<context>
    <name>DiffCommands</name>
    <message>
        <source>设备上没有这个文件</source>
        <translation>no such device file</translation>
    </message>
</context>
<context>
    <name>LocalJournalSchema</name>
    <message>
        <source>日志文件 %1 的结构版本是 %2，比本程序的 %3 新：它保持原样；请在这台电脑上更新 Velkor Nav</source>
        <translation>the journal file %1 holds schema version %2, newer than this program's %3: it is left as it is; update Velkor Nav on this PC</translation>
    </message>
</context>
<context>
    <name>PlantDatabase</name>
    <message>
        <source>不是 postgresql:// 连接地址</source>
        <translation>not a postgresql:// URI</translation>
    </message>
    <message>
        <source>%1 的值含有“;”</source>
        <translation>the value of %1 holds a ';'</translation>
    </message>
    <message>
        <source>工厂数据库的结构版本是 %1，比本程序的 %2 新：请在这台电脑上更新 Velkor Nav</source>
        <translation>the plant database holds schema version %1, newer than this program's %2: update Velkor Nav on this PC</translation>
    </message>
    <message>
        <source>工厂数据库需要结构版本 %1，这个角色无权创建它（请以它的所有者运行 velkorctl db migrate）：</source>
        <translation>the plant database needs schema version %1 and this role may not make it (run velkorctl db migrate as its owner): </translation>
    </message>
    <message>
        <source>数据库结构：</source>
        <translation>schema: </translation>
    </message>
    <message>
        <source>服务器刚才没有回应</source>
        <translation>the server did not answer a moment ago</translation>
    </message>
    <message>
        <source>这个角色可以读取工厂数据库，但不能写入</source>
        <translation>this role may read the plant database but not write it</translation>
    </message>
    <message>
        <source>没有回应</source>
        <translation>does not answer</translation>
    </message>
    <message>
        <source>拒绝了登录</source>
        <translation>refused the sign-in</translation>
    </message>
    <message>
        <source>拒绝了：这个角色无权这样做</source>
        <translation>refused: this role may not do it</translation>
    </message>
    <message>
        <source>数据库结构比本程序的新</source>
        <translation>holds a newer schema</translation>
    </message>
    <message>
        <source>没有这个角色可用的数据库结构</source>
        <translation>has no schema this role may use</translation>
    </message>
    <message>
        <source>拒绝了这项操作</source>
        <translation>refused it</translation>
    </message>
</context>
<context>
    <name>PlantSetup</name>
    <message>
        <source>无法把设置写入 %1</source>
        <translation>cannot write the setting to %1</translation>
    </message>
    <message>
        <source>设备列表没有复制：%1</source>
        <translation>catalogue not copied: %1</translation>
    </message>
    <message>
        <source>传输记录没有复制：%1</source>
        <translation>journal not copied: %1</translation>
    </message>
    <message>
        <source>同步状态没有复制</source>
        <translation>sync state not copied</translation>
    </message>
</context>
<context>
    <name>PasswordFile</name>
    <message>
        <source>密码无法保存到 %1：请自己写进去（host:port:database:user:password，权限 0600），连接地址中不要带密码</source>
        <translation>the password cannot be kept in %1: put it there yourself (host:port:database:user:password, mode 0600) and give the URI without it</translation>
    </message>
</context>
<context>
    <name>PlantCatalogueStore</name>
    <message>
        <source>工厂数据库是新的或已被替换：本电脑保留上次读取的设备列表副本（velkorctl db restore 把它恢复到工厂数据库）</source>
        <translation>the plant database is new or was replaced: this PC's last copy of the catalogue is kept (velkorctl db restore puts it back there)</translation>
    </message>
</context>
<context>
    <name>MirrorOwnership</name>
    <message>
        <source>不是从监视目录发送的文件</source>
        <translation>not sent from the watched folder</translation>
    </message>
    <message>
        <source>发送后在设备上改过</source>
        <translation>changed on the device since it was sent</translation>
    </message>
    <message>
        <source>上次预览之后在设备上有了变动</source>
        <translation>changed on the device after the last preview</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryRelease</name>
    <message>
        <source>发布批准的版本</source>
        <translation>Release Approved Revisions</translation>
    </message>
    <message>
        <source>设备</source>
        <translation>Device</translation>
    </message>
    <message>
        <source>设备上的文件</source>
        <translation>File on the device</translation>
    </message>
    <message>
        <source>计划</source>
        <translation>Plan</translation>
    </message>
    <message>
        <source>结果</source>
        <translation>Result</translation>
    </message>
    <message>
        <source>发送(&amp;S)</source>
        <translation>&amp;Send</translation>
    </message>
    <message>
        <source>停止</source>
        <translation>Stop</translation>
    </message>
    <message>
        <source>关闭</source>
        <translation>Close</translation>
    </message>
    <message>
        <source>正在读取设备上的程序…</source>
        <translation>Reading the programs on the devices…</translation>
    </message>
    <message>
        <source>不知道设备的地址：请先在设备列表中连接它</source>
        <translation>The device&apos;s address is not known: connect to it in the device list first</translation>
    </message>
    <message>
        <source>正在发送 %1 …</source>
        <translation>Sending %1 …</translation>
    </message>
    <message>
        <source>无法读取：%1</source>
        <translation>Cannot read: %1</translation>
    </message>
    <message>
        <source>没有要发送的文件。</source>
        <translation>Nothing to send.</translation>
    </message>
    <message>
        <source>将发送 %1 个文件；%2 个在机床上已修改的文件发送时会逐个询问（默认保留）。</source>
        <translation>%1 file(s) will be sent; for the %2 file(s) modified at the machine you will be asked one by one (kept unless you say replace).</translation>
    </message>
    <message>
        <source>设备 %1 上的 %2 在机床上已修改，与批准的 %3 r%4 不同。
要用批准的版本替换它吗？替换前，机床上的副本先收回到程序库（待审核）；收回失败则保留。</source>
        <translation>%2 on device %1 was modified at the machine and differs from the approved %3 r%4.
Replace it with the approved revision? The machine&apos;s copy is first collected into the library (pending review); it is kept when that fails.</translation>
    </message>
    <message>
        <source>机床上已修改</source>
        <translation>Modified at the Machine</translation>
    </message>
    <message>
        <source>替换</source>
        <translation>Replace</translation>
    </message>
    <message>
        <source>保留</source>
        <translation>Keep</translation>
    </message>
    <message>
        <source>没有要发送的文件：在机床上已修改的文件都保留。</source>
        <translation>Nothing to send: every file modified at the machine is kept.</translation>
    </message>
    <message>
        <source>正在发送…</source>
        <translation>Sending…</translation>
    </message>
    <message>
        <source>正在停止：当前的文件不会在设备上完成…</source>
        <translation>Stopping: the file in hand will not be completed on the device…</translation>
    </message>
    <message>
        <source>已停止：已发送 %1 个文件，%2 个未发送。</source>
        <translation>Stopped: %1 file(s) sent, %2 not sent.</translation>
    </message>
    <message>
        <source>已发送 %1 个文件，%2 个未发送。</source>
        <translation>%1 file(s) sent, %2 not sent.</translation>
    </message>
    <message>
        <source>已保留：未确认替换</source>
        <translation>kept: replacement not confirmed</translation>
    </message>
    <message>
        <source>保留了 %1 个在机床上已修改的文件。</source>
        <translation> %1 file(s) modified at the machine kept.</translation>
    </message>
</context>
<context>
    <name>LibraryOrigin</name>
    <message>
        <source>%1 %2，由 %4 批准用于 %3</source>
        <translation>%1 %2, approved for %3 by %4</translation>
    </message>
    <message>
        <source>%1 %2（%3 的批准版本是 r%4）</source>
        <translation>%1 %2 (approved for %3: r%4)</translation>
    </message>
    <message>
        <source>%1 %2（未批准用于 %3）</source>
        <translation>%1 %2 (not approved for %3)</translation>
    </message>
    <message>
        <source>%1 %2，由 %4 批准用于 %3（设备组 %5）</source>
        <translation>%1 %2, approved for %3 (group %5) by %4</translation>
    </message>
</context>
<context>
    <name>ProgramRelease</name>
    <message>
        <source>发送 %1 %2 到 %3（缺少）</source>
        <translation>send %1 %2 to %3 (missing)</translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（设备上是 %4，版本较旧）</source>
        <translation>replace %3 with %1 %2 (the device holds %4: outdated)</translation>
    </message>
    <message>
        <source>用 %1 %2 替换 %3（机床上已修改，已确认替换）</source>
        <translation>replace %3 with %1 %2 (modified at the machine; replacement confirmed)</translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改；要替换请按名称确认</source>
        <translation>keep %1: modified at the machine; confirm it by name to replace it</translation>
    </message>
    <message>
        <source>%1 %2：已是批准版本</source>
        <translation>%1 %2: current</translation>
    </message>
    <message>
        <source>不动 %1：不在程序库中</source>
        <translation>leave %1 alone: not in the library</translation>
    </message>
    <message>
        <source>%1 在预览之后出现在设备上，保留，未发送</source>
        <translation>%1 appeared on the device after the preview: kept, nothing sent</translation>
    </message>
    <message>
        <source>%1 在预览之后已不在设备上，未发送</source>
        <translation>%1 is no longer on the device since the preview: nothing sent</translation>
    </message>
    <message>
        <source>%1 在预览之后有改动，保留，未替换</source>
        <translation>%1 changed after the preview: kept, not replaced</translation>
    </message>
    <message>
        <source>已发送 %1 r%2 到 %3，已读回核对</source>
        <translation>sent %1 r%2 to %3, read back and checked</translation>
    </message>
    <message>
        <source>%1 未发送：已停止</source>
        <translation>%1 not sent: stopped</translation>
    </message>
    <message>
        <source>%1 未能发送：%2</source>
        <translation>%1 could not be sent: %2</translation>
    </message>
    <message>
        <source>机床上的副本已收回为 %1 r%2（待审核）；</source>
        <translation>the machine&apos;s copy was collected as %1 r%2 (pending review); </translation>
    </message>
    <message>
        <source>%1 未能收回到程序库，未替换：%2</source>
        <translation>%1 could not be collected into the library, not replaced: %2</translation>
    </message>
    <message>
        <source>保留 %1：机床上已修改，程序库中已有它（%2 %3）；要替换请按名称确认</source>
        <translation>keep %1: modified at the machine, already in the library (%2 %3); confirm by name to replace it</translation>
    </message>
</context>
<context>
    <name>LibraryMatrix</name>
    <message>
        <source>读取设备(&amp;D)</source>
        <translation>Read &amp;devices</translation>
    </message>
    <message>
        <source>设备（行）持有的已批准程序（列）</source>
        <translation>What the devices (rows) hold of their approved programs (columns)</translation>
    </message>
    <message>
        <source>读取</source>
        <translation>Reading</translation>
    </message>
    <message>
        <source>已读取 %1 台设备</source>
        <translation>%1 devices read</translation>
    </message>
    <message>
        <source>正在读取程序库…</source>
        <translation>Reading the library…</translation>
    </message>
    <message>
        <source>地址未知</source>
        <translation>Address unknown</translation>
    </message>
    <message>
        <source>正在读取…</source>
        <translation>Reading…</translation>
    </message>
    <message>
        <source>正在读取 %1 台设备…</source>
        <translation>Reading %1 devices…</translation>
    </message>
    <message>
        <source>无应答</source>
        <translation>Not answering</translation>
    </message>
    <message>
        <source>出错</source>
        <translation>Failed</translation>
    </message>
    <message>
        <source>已读取</source>
        <translation>Read</translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation>approved r%1</translation>
    </message>
    <message>
        <source>设备上 r%1</source>
        <translation>r%1 on the device</translation>
    </message>
    <message>
        <source>来自设备组 %1</source>
        <translation>from group %1</translation>
    </message>
</context>
<context>
    <name>LibraryReviewPanel</name>
    <message>
        <source>批准用于该机床</source>
        <translation>Approve for this machine</translation>
    </message>
    <message>
        <source>也批准用于其他设备…</source>
        <translation>Approve for other devices too…</translation>
    </message>
    <message>
        <source>搁置</source>
        <translation>Set aside</translation>
    </message>
    <message>
        <source>程序</source>
        <translation>Program</translation>
    </message>
    <message>
        <source>版本</source>
        <translation>Revision</translation>
    </message>
    <message>
        <source>机床</source>
        <translation>Machine</translation>
    </message>
    <message>
        <source>收回时间</source>
        <translation>Collected</translation>
    </message>
    <message>
        <source>批准版本</source>
        <translation>Approved revision</translation>
    </message>
    <message>
        <source>说明</source>
        <translation>Comment</translation>
    </message>
    <message>
        <source>无</source>
        <translation>none</translation>
    </message>
    <message>
        <source>没有待审核的版本</source>
        <translation>No revision is pending review</translation>
    </message>
    <message>
        <source>正在比较…</source>
        <translation>Comparing…</translation>
    </message>
    <message>
        <source>该机床没有批准的版本，无可比较</source>
        <translation>No revision is approved for this machine: nothing to compare with</translation>
    </message>
    <message>
        <source>%1 %2 已批准用于 %3</source>
        <translation>%1 %2 approved for %3</translation>
    </message>
    <message>
        <source>%1 %2 已搁置，仍在程序库中</source>
        <translation>%1 %2 set aside, still in the library</translation>
    </message>
    <message>
        <source>批准 %1 %2</source>
        <translation>Approve %1 %2</translation>
    </message>
    <message>
        <source>除 %1 外，还要批准用于哪些设备和设备组？</source>
        <translation>Which devices and groups, besides %1, is it approved for too?</translation>
    </message>
    <message>
        <source>设备组 %1</source>
        <translation>Group %1</translation>
    </message>
</context>
<context>
    <name>LibraryStateColumn</name>
    <message>
        <source>未读取校验</source>
        <translation>not read back</translation>
    </message>
    <message>
        <source>不是程序库中的版本</source>
        <translation>no revision of the library</translation>
    </message>
    <message>
        <source>未批准</source>
        <translation>not approved</translation>
    </message>
    <message>
        <source>批准 r%1</source>
        <translation>approved r%1</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryGroups</name>
    <message>
        <source>加入设备组(&amp;A)</source>
        <translation>&amp;Add to group</translation>
    </message>
    <message>
        <source>移出设备组(&amp;R)</source>
        <translation>&amp;Remove from group</translation>
    </message>
    <message>
        <source>设备组</source>
        <translation>Device groups</translation>
    </message>
    <message>
        <source>设备组名称（新的名称即新建）</source>
        <translation>Group name (a new name makes a new group)</translation>
    </message>
    <message>
        <source>U码，多个用空格分开</source>
        <translation>U-codes, separated by spaces</translation>
    </message>
    <message>
        <source>设备组：</source>
        <translation>Groups:</translation>
    </message>
    <message>
        <source>成员：</source>
        <translation>Members:</translation>
    </message>
    <message>
        <source>设备列表中的设备：</source>
        <translation>Devices in the device list:</translation>
    </message>
    <message>
        <source>不是 U码：%1</source>
        <translation>Not a U-code: %1</translation>
    </message>
    <message>
        <source>请选择设备列表中的设备或输入 U码</source>
        <translation>Select devices of the device list or type U-codes</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备加入</source>
        <translation>Group %1: %2 devices added</translation>
    </message>
    <message>
        <source>设备组 %1：%2 台设备移出</source>
        <translation>Group %1: %2 devices taken out</translation>
    </message>
    <message>
        <source>请选择要移出的成员</source>
        <translation>Select the members to take out</translation>
    </message>
</context>
<context>
    <name>MachineRequestDevice</name>
    <message>
        <source>没有地址，无法连接设备</source>
        <translation>no address: the device cannot be reached</translation>
    </message>
    <message>
        <source>设备又有应答了</source>
        <translation>the device answers again</translation>
    </message>
    <message>
        <source>未能从机床收回 %1：%2</source>
        <translation>could not collect %1 from the machine: %2</translation>
    </message>
    <message>
        <source>从机床收回 %1：%2</source>
        <translation>collected %1 from the machine: %2</translation>
    </message>
    <message>
        <source>批准在处理期间有变化，请在机床上重新请求</source>
        <translation>the approvals changed meanwhile: request it again at the machine</translation>
    </message>
    <message>
        <source>%1 在机床上已修改且未能收回，未替换</source>
        <translation>%1 was changed at the machine and could not be collected: not replaced</translation>
    </message>
    <message>
        <source>请求在处理期间已改动，未回复</source>
        <translation>the request changed meanwhile: not answered</translation>
    </message>
    <message>
        <source>无法读取机床请求 %1：%2</source>
        <translation>cannot read the machine request %1: %2</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3</source>
        <translation>machine request %1 (%2): %3</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：已由 %3 上的服务处理</source>
        <translation>machine request %1 (%2): taken by the service on %3</translation>
    </message>
    <message>
        <source>未批准用于这台设备</source>
        <translation>not approved for this device</translation>
    </message>
    <message>
        <source>未知程序</source>
        <translation>unknown program</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；未能回复：%4</source>
        <translation>machine request %1 (%2): %3; could not answer: %4</translation>
    </message>
    <message>
        <source>机床请求 %1（%2）：%3；已回复 %4</source>
        <translation>machine request %1 (%2): %3; answered %4</translation>
    </message>
</context>
<context>
    <name>CDlgLibraryService</name>
    <message>
        <source>服务机床请求</source>
        <translation>Serve machine requests</translation>
    </message>
    <message>
        <source>正在停止：正在处理的设备处理完后停止…</source>
        <translation>Stopping once the devices in hand are done…</translation>
    </message>
    <message>
        <source>正在服务：机床上保存的请求会自动回复，机床上修改的程序会收回程序库</source>
        <translation>Serving: requests saved at the machines are answered, and programs changed there are collected into the library</translation>
    </message>
    <message>
        <source>未在服务</source>
        <translation>Not serving</translation>
    </message>
    <message>
        <source>停止(&amp;S)</source>
        <translation>&amp;Stop</translation>
    </message>
    <message>
        <source>开始(&amp;S)</source>
        <translation>&amp;Start</translation>
    </message>
    <message>
        <source>没有设备有批准的程序</source>
        <translation>No device has approved programs</translation>
    </message>
    <message>
        <source>开始服务 %1 台设备</source>
        <translation>Serving %1 devices</translation>
    </message>
    <message>
        <source>已停止服务</source>
        <translation>Service stopped</translation>
    </message>
</context>
<context>
    <name>RevisionDiffView</name>
    <message>
        <source>%1：第一个不同的字节在偏移 %2 处</source>
        <translation>%1: first differing byte at offset %2</translation>
    </message>
</context>
</TS>